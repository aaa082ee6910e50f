// Check of the X11 backend's selections on a real X display: other programs
// (xclip) read what the backend offers, in each target and in INCR steps, and
// a clipboard manager gets the clipboard when the backend ends. CTest runs it
// through backend_check.sh in a private Xvfb. Exit status 0 when every check
// passed, 1 otherwise, 77 without a display.

#include "vcl/backend/x11/X11Backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vcl;
using namespace vcl::backend;

namespace {

int GFailures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s  %s\n", ok ? "PASS" : "FAIL", what.c_str());
    if (!ok)
        ++GFailures;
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
        TEvent event;
        while (backend.PollEvent(event)) {
        }
        char buffer[65536];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        open = n != 0;
        backend.WaitEvent(5);
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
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
    // What it saved, once it has finished.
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
        for (int i = 0; i < 1000; ++i) {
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
    std::string error;
    std::unique_ptr<TBackend> backend = CreateX11Backend(error);
    if (!backend) {
        std::printf("SKIP  %s\n", error.c_str());
        return 77;
    }
    TBackend& b = *backend;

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

    // Four megabytes: far more than one request carries, so it goes in INCR steps.
    std::string large;
    for (int i = 0; large.size() < (4u << 20); ++i)
        large += "Line " + std::to_string(i) + " of a large text \xC2\xB1\n";
    b.OwnSelection(TSelection::Clipboard, large);
    const std::string got = ReadWithXclip(b, "-selection clipboard -t UTF8_STRING");
    Check(got == large, "a large text arrives whole (" + std::to_string(got.size()) + " of " + std::to_string(large.size())
              + " bytes)");

    b.OwnSelection(TSelection::Clipboard, text);
    TClipboardManager manager;
    manager.WaitReady();
    backend.reset();
    Check(manager.Saved() == text, "at the end the clipboard manager gets the clipboard's text");
    std::printf("%s\n", GFailures == 0 ? "all checks passed" : "some checks failed");
    return GFailures == 0 ? 0 : 1;
}
