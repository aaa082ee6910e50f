// Check of the X11 backend's desktop services on a real X display: other
// programs (xclip) read the selections the backend offers, in each target and
// in INCR steps, and several targets at once (MULTIPLE); a clipboard manager gets the clipboard when the backend ends,
// unless another program took it; keys name their Latin letter and type their
// own character with a Russian layout first, and key symbols give their
// characters, from the keyboard library's table where they must. CTest runs it
// through backend_check.sh in a private Xvfb. Exit status 0 when every check passed,
// 1 otherwise, 77 without a display.

#include "SelfCheck.h"
#include "vcl/backend/x11/X11Keys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace vcl;
using namespace vcl::backend;

namespace {

// Takes the backend's events for ms milliseconds.
std::vector<TEvent> EventsWithin(TBackend& backend, int ms)
{
    std::vector<TEvent> events;
    for (const std::int64_t until = backend.NowMs() + ms; backend.NowMs() < until; backend.WaitEvent(10)) {
        TEvent event;
        while (backend.PollEvent(event))
            events.push_back(event);
    }
    return events;
}

bool Has(const std::vector<TEvent>& events, TEventType type, unsigned key, unsigned modifiers, const std::string& text)
{
    for (const TEvent& e : events) {
        if (e.Type == type && e.Key == key && e.Modifiers == modifiers && e.Text == text)
            return true;
    }
    return false;
}

// Runs xclip -o with the arguments after it while the backend answers, and
// gives what it printed. The backend serves requests only while its events
// are taken, as the program's loop takes them.
std::string ReadWithXclip(TBackend& backend, const std::string& arguments)
{
    int out[2];
    if (pipe(out) != 0)
        return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", ("exec xclip -o " + arguments).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string text;
    const std::int64_t giveUp = backend.NowMs() + 10000;
    for (bool open = true; open && backend.NowMs() < giveUp;) {
        EventsWithin(backend, 5);
        char buffer[65536];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        open = n != 0;
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

// What a requestor of MULTIPLE found: the (target, property) pairs as the
// owner left them, and what each named property held.
struct TMultipleReply {
    bool Answered = false;
    std::vector<Atom> Pairs;
    std::vector<std::string> Values;
};

// Asks for the clipboard in the targets given, at once (MULTIPLE with an
// ATOM_PAIR list), from a connection of its own while the backend answers.
TMultipleReply ReadMultiple(TBackend& backend, const std::vector<std::string>& targets)
{
    TMultipleReply reply;
    std::atomic<bool> done = false;
    std::thread requestor([&] {
        Display* display = XOpenDisplay(nullptr);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const Atom list = XInternAtom(display, "REQUEST_LIST", False);
        std::vector<Atom> pairs;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            pairs.push_back(XInternAtom(display, targets[i].c_str(), False));
            pairs.push_back(XInternAtom(display, ("PART" + std::to_string(i)).c_str(), False));
        }
        XChangeProperty(display, window, list, XInternAtom(display, "ATOM_PAIR", False), 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
        XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "MULTIPLE", False),
            list, window, CurrentTime);
        XFlush(display);
        // Read whole: a property of format 32 comes as longs, one of format 8 as bytes.
        auto read = [display, window](Atom property) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long left = 0;
            unsigned char* data = nullptr;
            std::string bytes;
            if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                    &left, &data) == Success && data)
                bytes.assign(reinterpret_cast<char*>(data), format == 32 ? count * sizeof(long) : count);
            XFree(data);
            return bytes;
        };
        bool notified = false;
        for (int i = 0; i < 600 && !notified; ++i) {
            while (!notified && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != SelectionNotify)
                    continue;
                notified = true;
                reply.Answered = event.xselection.property == list;
                const std::string answer = reply.Answered ? read(list) : std::string();
                const long* first = reinterpret_cast<const long*>(answer.data());
                for (std::size_t k = 0; k < answer.size() / sizeof(long); ++k)
                    reply.Pairs.push_back(static_cast<Atom>(first[k]));
                for (std::size_t k = 1; k < reply.Pairs.size(); k += 2)
                    reply.Values.push_back(reply.Pairs[k] ? read(reply.Pairs[k]) : std::string());
            }
            usleep(5000);
        }
        XCloseDisplay(display);
        done = true;
    });
    while (!done)
        EventsWithin(backend, 5);
    requestor.join();
    return reply;
}

// A clipboard manager as desktops run one: owns CLIPBOARD_MANAGER and, asked
// to SAVE_TARGETS, reads the clipboard's UTF8_STRING before it answers.
class TClipboardManager {
public:
    TClipboardManager() : FThread([this] { Run(); }) {}
    ~TClipboardManager()
    {
        if (FThread.joinable())
            FThread.join();
    }
    void WaitReady()
    {
        while (!FReady)
            usleep(10000);
    }
    // What it saved, once it has finished; asked once.
    std::string Saved()
    {
        FThread.join();
        return FSaved;
    }

private:
    void Run()
    {
        Display* display = XOpenDisplay(nullptr);
        const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
        const Atom saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
        const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        const Atom saved = XInternAtom(display, "SAVED", False);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, manager, window, CurrentTime);
        XSync(display, False);
        FReady = true;
        XSelectionRequestEvent request{};
        // A program that hands nothing over is given three seconds.
        for (int i = 0; i < 600; ++i) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest && event.xselectionrequest.target == saveTargets) {
                    request = event.xselectionrequest;
                    XConvertSelection(display, clipboard, utf8, saved, window, CurrentTime);
                } else if (event.type == SelectionNotify && event.xselection.property == saved) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long count = 0;
                    unsigned long left = 0;
                    unsigned char* data = nullptr;
                    XGetWindowProperty(display, window, saved, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                        &count, &left, &data);
                    if (data && type == utf8)
                        FSaved.assign(reinterpret_cast<char*>(data), count);
                    XFree(data);
                    XEvent reply{};
                    reply.xselection.type = SelectionNotify;
                    reply.xselection.requestor = request.requestor;
                    reply.xselection.selection = request.selection;
                    reply.xselection.target = request.target;
                    reply.xselection.property = request.property;
                    reply.xselection.time = request.time;
                    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
                    XCloseDisplay(display);
                    return;
                }
            }
            usleep(5000);
        }
        XCloseDisplay(display);
    }

    std::atomic<bool> FReady = false;
    std::string FSaved;
    std::thread FThread;
};

}

int main()
{
    // The clipboard manager below talks to the server from a thread of its own.
    XInitThreads();
    // A launcher's startup id belongs to this program's launch alone.
    setenv("DESKTOP_STARTUP_ID", "launch_TIME1", 1);
    std::unique_ptr<TBackend> backend = OpenX11Backend();
    TBackend& b = *backend;
    Check(!std::getenv("DESKTOP_STARTUP_ID"), "the startup id is not passed on to programs started from here");

    const std::string text = "Offset \xC2\xB1" "5 mV \xE2\x80\x94 channel 0\nline two";
    b.OwnSelection(TSelection::Clipboard, text);
    b.OwnSelection(TSelection::Primary, "selected words");
    Check(ReadWithXclip(b, "-selection clipboard -t UTF8_STRING") == text, "the clipboard gives its text as UTF8_STRING");
    Check(ReadWithXclip(b, "-selection clipboard -t STRING") == "Offset \xB1" "5 mV ? channel 0\nline two",
          "STRING is Latin-1, a character beyond it a question mark");
    Check(ReadWithXclip(b, "-selection clipboard -t TEXT") == text, "TEXT beyond Latin-1 comes as UTF-8");
    const std::string targets = ReadWithXclip(b, "-selection clipboard -t TARGETS");
    Check(targets.find("UTF8_STRING") != std::string::npos && targets.find("\nSTRING") != std::string::npos
              && targets.find("TEXT") != std::string::npos && targets.find("TARGETS") != std::string::npos,
          "TARGETS lists UTF8_STRING, STRING, TEXT and TARGETS: " + targets);
    Check(ReadWithXclip(b, "-selection primary") == "selected words", "the primary selection has its own text");

    // Several targets at once, as clipboard managers ask; one the clipboard
    // does not have is marked None and the others are given all the same.
    const TMultipleReply multiple = ReadMultiple(b, {"UTF8_STRING", "image/png", "STRING"});
    Check(multiple.Answered && multiple.Pairs.size() == 6, "MULTIPLE is answered with the pair list");
    if (multiple.Values.size() == 3) {
        Check(multiple.Values[0] == text, "MULTIPLE gives UTF8_STRING in its property");
        Check(multiple.Pairs[3] == 0 && multiple.Values[1].empty(), "MULTIPLE marks a target it cannot give with None");
        Check(multiple.Values[2] == "Offset \xB1" "5 mV ? channel 0\nline two", "MULTIPLE gives STRING in its property");
    }
    Check(ReadWithXclip(b, "-selection clipboard -t TARGETS").find("MULTIPLE") != std::string::npos,
          "TARGETS lists MULTIPLE");

    // Four megabytes: far more than one request carries, so it goes in INCR steps.
    std::string large;
    for (int i = 0; large.size() < (4u << 20); ++i)
        large += "Line " + std::to_string(i) + " of a large text \xC2\xB1\n";
    b.OwnSelection(TSelection::Clipboard, large);
    const std::string got = ReadWithXclip(b, "-selection clipboard -t UTF8_STRING");
    Check(got == large, "a large text arrives whole (" + std::to_string(got.size()) + " of " + std::to_string(large.size())
              + " bytes)");

    // Keys, with a window that has the keyboard; the layouts change while it runs.
    TWindowSpec spec;
    spec.Frame = TFrameKind::Single;
    spec.ClientRect = Bounds(100, 100, 200, 100);
    b.Show(b.CreateWindow(spec), true);
    EventsWithin(b, 300);
    std::system("setxkbmap -layout ru,us");
    EventsWithin(b, 300);
    std::system("xdotool key Cyrillic_yeru");
    std::vector<TEvent> events = EventsWithin(b, 500);
    Check(Has(events, TEventType::KeyDown, 'S', 0, "") && Has(events, TEventType::Text, 0, 0, "\xD1\x8B"),
          "with Russian active, the key of S is 'S' and types its Cyrillic letter in UTF-8");
    std::system("xdotool key alt+Cyrillic_yeru");
    events = EventsWithin(b, 500);
    Check(Has(events, TEventType::KeyDown, 'S', kmAlt, ""), "with Russian active, Alt and the key of S are Alt+S");
    std::system("xdotool key F10");
    events = EventsWithin(b, 500);
    Check(Has(events, TEventType::KeyDown, VK_F10, 0, ""), "a key of the first group alone (F10) keeps its name");
    std::system("setxkbmap -layout us");
    // The character of a symbol: Latin-1's and the Unicode symbols directly,
    // the others from the keyboard library's table; function keys and
    // surrogates type none.
    struct TTyped {
        KeySym Symbol;
        char32_t Character;
    };
    for (const TTyped& typed : {TTyped{XK_a, U'a'}, TTyped{XK_eacute, U'\u00E9'}, TTyped{0x1002603, U'\u2603'},
             TTyped{XK_EuroSign, U'\u20AC'}, TTyped{XK_Greek_omega, U'\u03C9'}, TTyped{XK_Cyrillic_yeru, U'\u044B'},
             TTyped{XK_KP_7, U'7'}, TTyped{XK_F1, 0}, TTyped{0x100D800, 0}}) {
        char message[64];
        std::snprintf(message, sizeof message, "the symbol 0x%lx types U+%04X", typed.Symbol,
            static_cast<unsigned>(typed.Character));
        Check(KeysymCharacter(typed.Symbol) == typed.Character, message);
    }

    b.OwnSelection(TSelection::Clipboard, text);
    {
        TClipboardManager manager;
        manager.WaitReady();
        backend.reset();
        Check(manager.Saved() == text, "at the end the clipboard manager gets the clipboard's text");
    }

    // Another program takes the clipboard before the end: the text is no longer ours to hand over.
    backend = OpenX11Backend();
    backend->OwnSelection(TSelection::Clipboard, text);
    std::system("printf other | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &");
    EventsWithin(*backend, 500);
    TClipboardManager manager;
    manager.WaitReady();
    backend.reset();
    const std::string saved = manager.Saved();
    Check(saved.empty(), "a clipboard another program took is not handed over: " + saved);
    return Summary();
}
