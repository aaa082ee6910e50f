#include "vcl/access/AccessSwitch.h"

#include "vcl/core/LoadedLibrary.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/loop/MessageLoop.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::access {

namespace {

enum TSwitchTimer : unsigned { stFollow = 1, stAnswer = 2 };
enum TSwitchMessage : unsigned {
    smSwitched = WM_USER,
    // The session bus told the accessibility bus's address.
    smAddressed,
    smAnswered,
    smRefused,
    // The session bus refused us or went away.
    smLost
};

constexpr const char* kAddressVariable = "AT_SPI_BUS_ADDRESS";

bool Forced()
{
    const char* forced = std::getenv("MDQ20_ACCESSIBILITY");
    return forced && std::strcmp(forced, "1") == 0;
}

// path, taken from the executable's folder when it is relative.
std::string FromExecutable(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return path;
    std::string folder(self, static_cast<size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1) + path;
}

}

TAccessSwitch::TAccessSwitch(std::string modulePath) : FModulePath(std::move(modulePath))
{
    FForced = Forced();
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus && *bus) {
        // The switch and the address are taken as posted messages, never inside the backend's wait.
        FWatch = std::make_unique<TStatusWatch>(
            bus, [this](bool) { PostMessage(FWindow, smSwitched, 0, 0); },
            [this](const std::string& address) {
                FAddressed = address;
                PostMessage(FWindow, smAddressed, 0, 0);
            },
            [this] { PostMessage(FWindow, smLost, 0, 0); });
        if (FWatch->Connected())
            backend::AddWaitSource(FWatch.get());
        else
            FWatch.reset();
    }
    if (!FWatch)
        WithoutSessionBus();
    else if (FForced)
        SetTimer(FWindow, stFollow, 1);
}

// What the desktop published on the display stands for its switch: a
// program run as another user has no way to the user's session bus.
void TAccessSwitch::WithoutSessionBus()
{
    if (backend::HasBackend())
        FPublished = backend::Backend().AccessibilityBusAddress();
    // Timers fire when nothing else waits: after the first frame is presented.
    if (Wanted())
        SetTimer(FWindow, stFollow, 1);
}

TAccessSwitch::~TAccessSwitch()
{
    EndProbe();
    if (FWatch)
        backend::RemoveWaitSource(FWatch.get());
    DeallocateHWnd(FWindow);
}

bool TAccessSwitch::Wanted() const { return FForced || (FWatch ? FWatch->On() : !FPublished.empty()); }

void TAccessSwitch::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_TIMER:
        KillTimer(FWindow, static_cast<unsigned>(message.WParam));
        if (message.WParam == stFollow) {
            Follow();
        } else if (FProbe) {
            Say("the accessibility bus at " + FProbe->Address() + " does not answer");
            EndProbe();
        }
        return;
    case smSwitched:
        // The module is loaded when nothing else waits, so never before the first frame.
        FModule ? Follow() : static_cast<void>(SetTimer(FWindow, stFollow, 1));
        return;
    case smAddressed:
        // A new owner of the desktop's accessibility bus: whatever the bridge was on is gone.
        if (!Wanted() || !FModule)
            return;
        EndProbe();
        if (FStarted) {
            FModule->Stop();
            FStarted = false;
        }
        Probe(FAddressed);
        return;
    case smAnswered:
        Answered();
        return;
    case smLost:
        if (!FWatch)
            return;
        backend::RemoveWaitSource(FWatch.get());
        FWatch.reset();
        WithoutSessionBus();
        return;
    case smRefused:
        if (FProbe)
            Say("the accessibility bus at " + FProbe->Address() + " refused the connection");
        EndProbe();
        return;
    default:
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
    }
}

void TAccessSwitch::Follow()
{
    if (!Wanted()) {
        EndProbe();
        if (FStarted)
            FModule->Stop();
        FStarted = false;
        return;
    }
    if (FStarted || FProbe || (!FModule && !Load()))
        return;
    // The environment names the bus for the bridge too; then the session
    // bus's org.a11y.Bus tells it, or without one the display.
    const char* fromEnvironment = std::getenv(kAddressVariable);
    std::string address = fromEnvironment ? fromEnvironment : "";
    if (address.empty() && !FWatch)
        address = FPublished;
    if (!address.empty())
        Probe(address);
    else if (FWatch)
        FWatch->AskBusAddress();
    else
        Say("no accessibility bus");
}

void TAccessSwitch::Probe(const std::string& address)
{
    // The bus's answer to a ping, after Hello, tells that it serves calls.
    constexpr std::uint32_t kPingSerial = TBusConnection::kHelloSerial + 1;
    FProbe = std::make_unique<TBusConnection>(
        address,
        [this](const TDBusMessage& message) {
            if (message.ReplySerial == kPingSerial)
                PostMessage(FWindow, message.Type == dtMethodReturn ? smAnswered : smRefused, 0, 0);
        },
        [this] { PostMessage(FWindow, smRefused, 0, 0); });
    if (!FProbe->Connected()) {
        FProbe.reset();
        Say("cannot reach the accessibility bus at " + address);
        return;
    }
    FProbe->Call({kPingSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer", "Ping", {}});
    backend::AddWaitSource(FProbe.get());
    SetTimer(FWindow, stAnswer, kAnswerMs);
}

void TAccessSwitch::EndProbe()
{
    if (!FProbe)
        return;
    KillTimer(FWindow, stAnswer);
    backend::RemoveWaitSource(FProbe.get());
    FProbe.reset();
}

// atk-bridge takes the accessibility bus's address from the environment
// before it looks anywhere else; handed the address that just answered, it
// asks neither the display nor the session bus, whose answer it would wait
// for without limit.
void TAccessSwitch::Answered()
{
    if (!FProbe)
        return;
    const std::string address = FProbe->Address();
    EndProbe();
    if (!Wanted() || FStarted)
        return;
    const char* before = std::getenv(kAddressVariable);
    const std::string kept = before ? before : "";
    setenv(kAddressVariable, address.c_str(), 1);
    FModule->Start();
    before ? setenv(kAddressVariable, kept.c_str(), 1) : unsetenv(kAddressVariable);
    FStarted = true;
    TraceStartup("accessibility bridge started");
}

// The module stays loaded to the end: GLib and the libraries on it cannot be unloaded.
bool TAccessSwitch::Load()
{
    if (FSaidModule)
        return false;
    const std::string path = FromExecutable(FModulePath);
    const TLoadedLibrary module(path);
    auto* entry = module.Function<TAccessEntry*>(kAccessEntryName);
    if (entry) {
        FHost = std::make_unique<TLoopAccessHost>();
        FModule.reset(entry(*FHost));
    }
    if (!FModule) {
        FHost.reset();
        Say(!module.Loaded() ? module.Error()
                : entry      ? path + " gave no bridge"
                             : path + " has no " + kAccessEntryName);
        // A module that failed once fails again; it is said once.
        FSaidModule = true;
        return false;
    }
    TraceStartup("accessibility module loaded");
    return true;
}

void TAccessSwitch::Say(const std::string& why) const
{
    std::fprintf(stderr, "%s: accessibility is off: %s\n", program_invocation_short_name, why.c_str());
}

}
