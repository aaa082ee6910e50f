#pragma once

#include "vcl/access/AccessModule.h"
#include "vcl/access/BusConnection.h"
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
// is wanted whatever the switch says. Without a session bus that answers, an
// accessibility bus the desktop published on the display (a program run as
// another user) is joined as if the switch were on; with neither nothing is
// loaded, so no bus is ever launched.
//
// The bridge registers on the accessibility bus with calls that block, so it
// is started only once that bus has answered our own Hello and ping, sent
// without waiting, within kAnswerMs; it is handed that bus's address so that
// it asks no other bus. A bus that does not answer, a module that cannot be loaded
// or gives no bridge, leave the program as it is, without accessibility, and
// are said in one line on standard error. Made after the application,
// destroyed before it.
class TAccessSwitch {
public:
    static constexpr unsigned kAnswerMs = 1000;

    // modulePath: the module's file; a relative one is taken from the
    // folder the program's executable lies in.
    explicit TAccessSwitch(std::string modulePath);
    ~TAccessSwitch();
    TAccessSwitch(const TAccessSwitch&) = delete;
    TAccessSwitch& operator=(const TAccessSwitch&) = delete;

    bool ModuleLoaded() const { return FModule != nullptr; }
    bool Started() const { return FStarted; }

private:
    void WndProc(TMessage& message);
    bool Wanted() const;
    void WithoutSessionBus();
    // Brings the bridge to what is wanted: loads the module, finds the bus
    // and asks it, or stops the bridge.
    void Follow();
    // Asks the accessibility bus at address to answer before the bridge is started.
    void Probe(const std::string& address);
    void EndProbe();
    void Answered();
    // False when the module cannot be loaded.
    bool Load();
    void Say(const std::string& why) const;

    std::string FModulePath;
    bool FForced = false;
    // The address published on the display, read once when no session bus answers.
    std::string FPublished;
    // The last address the session bus told.
    std::string FAddressed;
    bool FStarted = false;
    bool FSaidModule = false;
    HWND FWindow = 0;
    std::unique_ptr<TStatusWatch> FWatch;
    std::unique_ptr<TBusConnection> FProbe;
    // The module is handed the host and is deleted before it.
    std::unique_ptr<TLoopAccessHost> FHost;
    std::unique_ptr<TAccessModule> FModule;
};

}
