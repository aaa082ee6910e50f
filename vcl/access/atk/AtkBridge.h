#pragma once

#include "vcl/access/AccessModule.h"

#include <glib.h>

#include <memory>
#include <vector>

namespace vcl::access {

// The program on the AT-SPI2 bus through ATK and atk-bridge: the root is the
// application's description, changes become ATK signals, and GLib's main
// context is served inside the backend's wait. Work asked for by the bus runs
// as posted messages of the message loop. It reaches the program only through
// the host.
class TAtkBridge : public TAccessModule, public TAccessObserver, public backend::TWaitSource {
public:
    explicit TAtkBridge(TAccessHost& host);
    ~TAtkBridge() override;
    TAtkBridge(const TAtkBridge&) = delete;
    TAtkBridge& operator=(const TAtkBridge&) = delete;

    void Start() override;
    // GLib stays served.
    void Stop() override;
    bool Started() const { return FStarted; }

    void AccessChanged(TAccessible* object, TAccessEvent event) override;
    // Tells the changes gathered since the last flush as ATK signals; done before every wait.
    void Flush();
    void AccessDestroyed(TAccessible* object) override;
    // Tells the changes gathered since the last wait, then serves GLib.
    void Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) override;
    void Dispatch(const std::vector<backend::TWaitFd>& fds) override;

private:
    struct TPending {
        std::shared_ptr<TAccessible* const> Token;
        TAccessEvent Event;
    };
    // Serves GLib's main context in the backend's wait from now on, for the
    // bus's replies and signals.
    void ServeMainContext();
    void AnnounceFocus();
    void Tell(TAccessible* object, TAccessEvent event);
    // mayGain: the states this event may tell as gained besides the plain ones.
    void TellStates(TAccessible* object, TAccessStates mayGain);
    void TellChildren(TAccessible* object);

    TAccessHost& FHost;
    bool FServing = false;
    bool FStarted = false;
    std::vector<TPending> FPending;
    GMainContext* FContext = nullptr;
    gint FPriority = 0;
    std::vector<GPollFD> FFds;
};

}
