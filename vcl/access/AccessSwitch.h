#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/access/LoopAccessHost.h"
#include "vcl/core/Messages.h"

#include <memory>
#include <string>

namespace vcl::access {

// Puts the program on the desktop's accessibility bus when the desktop asks
// for it, loading the bridge module (see AccessModule.h) only then. With a
// session bus (DBUS_SESSION_BUS_ADDRESS set) the module is loaded at the first
// idle moment after the first frame, which the loading and the bridge's start
// would otherwise delay by tens of milliseconds; it reads the desktop's switch
// and follows it, or, with MDQ20_ACCESSIBILITY=1, starts the bridge whatever
// the switch says. Without a session bus nothing is loaded, so no bus is ever
// launched. A module that cannot be loaded leaves the program as it is,
// without accessibility; when it was forced on, that is said on standard
// error. Made after the application, destroyed before it.
class TAccessSwitch {
public:
    // modulePath: the module's file; a relative one is taken from the
    // folder the program's executable lies in.
    explicit TAccessSwitch(std::string modulePath);
    ~TAccessSwitch();
    TAccessSwitch(const TAccessSwitch&) = delete;
    TAccessSwitch& operator=(const TAccessSwitch&) = delete;

    bool ModuleLoaded() const { return FModule != nullptr; }

private:
    void WndProc(TMessage& message);
    void Load();

    std::string FModulePath;
    TAccessMode FMode = amFollowDesktop;
    HWND FWindow = 0;
    // The module is handed the host and is deleted before it.
    std::unique_ptr<TLoopAccessHost> FHost;
    std::unique_ptr<TAccessModule> FModule;
};

}
