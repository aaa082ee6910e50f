#pragma once

#include "vcl/access/DBusWire.h"
#include "vcl/backend/Backend.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl::access {

// Follows the desktop's accessibility switch, the session bus's
// org.a11y.Status (IsEnabled, ScreenReaderEnabled), with our own few D-Bus
// messages on a non-blocking socket, so that a desktop with accessibility
// off costs the program no library. The connection is served inside the
// backend's wait: the caller hands Prepare and Dispatch to it. A bus that
// cannot be reached, refuses us or closes, and a bus with no org.a11y.Bus,
// leave the switch off. No bus is ever launched and no service started.
class TStatusWatch : public backend::TWaitSource {
public:
    // address: DBUS_SESSION_BUS_ADDRESS's value; its unix:path= and
    // unix:abstract= addresses are tried in order, other transports passed
    // over. switched is called from Dispatch each time the switch turns on
    // (either property true) or off.
    TStatusWatch(const std::string& address, std::function<void(bool on)> switched);
    ~TStatusWatch();
    TStatusWatch(const TStatusWatch&) = delete;
    TStatusWatch& operator=(const TStatusWatch&) = delete;

    bool Connected() const { return FFd >= 0; }
    bool On() const { return FOn; }

    void Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) override;
    void Dispatch(const std::vector<backend::TWaitFd>& fds) override;

private:
    void Send();
    void Receive();
    // Takes the messages whole in FIn; false when the stream is broken.
    bool TakeMessages();
    void Handle(const TDBusMessage& message);
    void Apply(const TA11yStatus& told);
    void Close();

    int FFd = -1;
    std::string FOut;
    std::string FIn;
    bool FAuthenticated = false;
    bool FEnabled = false;
    bool FScreenReader = false;
    bool FOn = false;
    std::function<void(bool)> FSwitched;
};

// Connects a non-blocking stream socket to the first reachable unix:path= or
// unix:abstract= address of a D-Bus address list; -1 for none.
int ConnectBusAddress(const std::string& addresses);

}
