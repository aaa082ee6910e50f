#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/access/LoopAccessHost.h"
#include "vcl/access/StatusWatch.h"
#include "vcl/core/Messages.h"

#include <memory>
#include <string>

namespace vcl::access {

// Puts the program on the desktop's accessibility bus when the desktop asks
// for it, loading the bridge module (see AccessModule.h) only then. With a
// session bus (DBUS_SESSION_BUS_ADDRESS set) it follows the desktop's switch
// itself (TStatusWatch), so a desktop with accessibility off costs no
// library; when the switch is or turns on, the module is loaded at the next
// idle moment (never before the first frame, which the loading and the
// bridge's start would delay by tens of milliseconds), and the bridge is
// started and stopped with the switch. With MDQ20_ACCESSIBILITY=1 the bridge
// is loaded and started at the first idle moment whatever the switch says.
// Without a session bus nothing is loaded, so no bus is ever launched. A
// module that cannot be loaded leaves the program as it is, without
// accessibility; when it was forced on, that is said on standard error.
// Made after the application, destroyed before it.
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
    // Loads the module and starts or stops its bridge; on: whether the bridge is wanted.
    void Switch(bool on);
    // False when the module cannot be loaded.
    bool Load();

    std::string FModulePath;
    bool FForced = false;
    HWND FWindow = 0;
    std::unique_ptr<TStatusWatch> FWatch;
    // The module is handed the host and is deleted before it.
    std::unique_ptr<TLoopAccessHost> FHost;
    std::unique_ptr<TAccessModule> FModule;
};

}
