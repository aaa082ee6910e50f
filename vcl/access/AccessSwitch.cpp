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

constexpr unsigned kLoadTimer = 1;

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
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return;
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    FForced = Forced();
    if (FForced) {
        // Timers fire when nothing else waits: after the first frame is presented.
        SetTimer(FWindow, kLoadTimer, 1);
        return;
    }
    // The switch is taken as a posted message, never inside the backend's wait.
    FWatch = std::make_unique<TStatusWatch>(bus, [this](bool on) { PostMessage(FWindow, WM_USER, on, 0); });
    backend::AddWaitSource(FWatch.get());
}

TAccessSwitch::~TAccessSwitch()
{
    if (FWatch)
        backend::RemoveWaitSource(FWatch.get());
    if (FWindow)
        DeallocateHWnd(FWindow);
}

void TAccessSwitch::WndProc(TMessage& message)
{
    if (message.Msg == WM_TIMER) {
        KillTimer(FWindow, kLoadTimer);
        Switch(FForced || FWatch->On());
    } else if (message.Msg == WM_USER && !FModule && message.WParam) {
        // The module is loaded when nothing else waits, so never before the first frame.
        SetTimer(FWindow, kLoadTimer, 1);
    } else if (message.Msg == WM_USER) {
        Switch(message.WParam != 0);
    } else {
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
    }
}

void TAccessSwitch::Switch(bool on)
{
    if (!FModule && (!on || !Load()))
        return;
    on ? FModule->Start() : FModule->Stop();
}

// The module stays loaded to the end: GLib and the libraries on it cannot be unloaded.
bool TAccessSwitch::Load()
{
    const std::string path = FromExecutable(FModulePath);
    const TLoadedLibrary module(path);
    auto* entry = module.Function<TAccessEntry*>(kAccessEntryName);
    if (!entry) {
        if (FForced)
            std::fprintf(stderr, "%s: accessibility is off: %s\n", program_invocation_short_name,
                module.Loaded() ? (path + " has no " + kAccessEntryName).c_str() : module.Error().c_str());
        return false;
    }
    FHost = std::make_unique<TLoopAccessHost>();
    FModule.reset(entry(*FHost));
    TraceStartup("accessibility module loaded");
    return true;
}

}
