#include "vcl/backend/x11/X11Backend.h"

#include "vcl/backend/ScaledBackend.h"
#include "vcl/backend/x11/X11BackendImpl.h"
#include "vcl/backend/x11/X11DesktopScale.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vcl::backend {

namespace {

// How long a display may take to answer the connection before we give up.
constexpr auto kConnectTimeout = std::chrono::seconds(4);

// How long the program may take to end once SIGTERM or SIGINT came: a display
// that stopped answering must not hold it in a round trip for ever.
constexpr unsigned kEndingLimitSeconds = 2;

int GSignalWrite = -1;
volatile std::sig_atomic_t GEndingSignal = 0;

// The program did not end in time: end as the signal itself would have.
void EndNow(int)
{
    std::signal(GEndingSignal, SIG_DFL);
    std::raise(GEndingSignal);
}

void NoteSignal(int signal)
{
    // The first signal asks the loop to end and arms the limit; a second one,
    // while the program is still busy ending, ends it at once.
    if (GEndingSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    GEndingSignal = signal;
    alarm(kEndingLimitSeconds);
    const char byte = 1;
    [[maybe_unused]] auto written = write(GSignalWrite, &byte, 1);
}

// The connection to the X server is gone: nothing can be shown or asked any
// more, and unwinding would only call into the dead connection again. Say so
// in one line and end at once.
int DisplayLost(Display*)
{
    static const char message[] = "the X display went away\n";
    const char* name = program_invocation_short_name;
    [[maybe_unused]] auto written = write(STDERR_FILENO, name, std::strlen(name));
    written = write(STDERR_FILENO, ": ", 2);
    written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// Errors are expected in races the protocol allows (a window the window
// manager destroyed a moment ago); the request simply had no effect.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// XOpenDisplay waits for the server's answer with no limit; a server that
// accepts the connection and never answers would hold the program for ever.
// The connection is made on a helper thread and abandoned after the limit
// (the process ends soon after, taking the thread along).
Display* OpenWithin(std::chrono::milliseconds limit, bool& timedOut)
{
    struct TAttempt {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
        Display* Result = nullptr;
    };
    auto attempt = std::make_shared<TAttempt>();
    std::thread([attempt] {
        Display* display = XOpenDisplay(nullptr);
        std::lock_guard<std::mutex> lock(attempt->Lock);
        attempt->Result = display;
        attempt->Finished = true;
        attempt->Done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(attempt->Lock);
    timedOut = !attempt->Done.wait_for(lock, limit, [&] { return attempt->Finished; });
    return timedOut ? nullptr : attempt->Result;
}

std::string DisplayName()
{
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

}

std::unique_ptr<TBackend> CreateX11Backend(std::string& error)
{
    const std::string name = DisplayName();
    if (name.empty()) {
        error = "cannot open the X display (DISPLAY is not set)";
        return nullptr;
    }
    // A program started in the background of a shell inherits SIGINT
    // ignored; until the loop runs, both signals end the program outright.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    bool timedOut = false;
    Display* display = OpenWithin(kConnectTimeout, timedOut);
    if (!display) {
        error = timedOut ? "the X display (DISPLAY=" + name + ") does not answer"
                         : "cannot open the X display (DISPLAY=" + name + ")";
        return nullptr;
    }
    XSetIOErrorHandler(DisplayLost);
    XSetErrorHandler(IgnoreError);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(display);
        error = std::string("cannot set up signal handling: ") + std::strerror(errno);
        return nullptr;
    }
    GSignalWrite = pipeFds[1];
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    action.sa_handler = EndNow;
    sigaction(SIGALRM, &action, nullptr);
    // A launcher may have left them blocked, which would hold them as surely as a frozen display.
    sigset_t ours;
    sigemptyset(&ours);
    for (int signal : {SIGTERM, SIGINT, SIGALRM})
        sigaddset(&ours, signal);
    sigprocmask(SIG_UNBLOCK, &ours, nullptr);
    // Xvfb and many desktops report no real DPI; the settings daemon and the resources say what the user chose.
    const TXSettings settings = ReadXSettings(display);
    const TScale scale = DesktopScale(display, settings);
    auto backend = std::make_unique<TX11Backend>(display, pipeFds[0]);
    backend->SetDesktopSettings(settings);
    return WithScale(std::move(backend), scale);
}

}
