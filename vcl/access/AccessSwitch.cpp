#include "vcl/access/AccessSwitch.h"

#include "vcl/core/StartupTrace.h"
#include "vcl/loop/MessageLoop.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::access {

namespace {

constexpr unsigned kLoadTimer = 1;

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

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
    if (!Set("DBUS_SESSION_BUS_ADDRESS"))
        return;
    FMode = Forced() ? amForced : amFollowDesktop;
    // Timers fire when nothing else waits: after the first frame is presented.
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    SetTimer(FWindow, kLoadTimer, 1);
}

TAccessSwitch::~TAccessSwitch()
{
    if (FWindow)
        DeallocateHWnd(FWindow);
}

void TAccessSwitch::WndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    KillTimer(FWindow, kLoadTimer);
    Load();
}

// The module stays loaded to the end: GLib and the libraries on it cannot be unloaded.
void TAccessSwitch::Load()
{
    const std::string path = FromExecutable(FModulePath);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* entry = module ? reinterpret_cast<TAccessEntry*>(dlsym(module, kAccessEntryName)) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        if (FMode == amForced)
            std::fprintf(stderr, "%s: accessibility is off: %s\n", program_invocation_short_name,
                why ? why : path.c_str());
        return;
    }
    FHost = std::make_unique<TLoopAccessHost>();
    FModule.reset(entry(*FHost, FMode));
    TraceStartup("accessibility module loaded");
}

}
