#pragma once

#include "vcl/access/BusConnection.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl::access {

// Follows the desktop's accessibility switch, the session bus's
// org.a11y.Status (IsEnabled, ScreenReaderEnabled), with our own few D-Bus
// messages (TBusConnection), so that a desktop with accessibility off costs
// the program no library. The connection is served inside the backend's
// wait: the caller hands Prepare and Dispatch to it. It also follows who owns
// org.a11y.Bus: the switch is believed only from that owner (any client may
// send a signal that claims to be it), is read anew whenever the name gets an
// owner, so a desktop's accessibility bus that comes after the program is
// joined, and turns off when the name loses its owner. A bus that cannot be
// reached, refuses us or closes, and a bus with no org.a11y.Bus, leave the
// switch off. No bus is ever launched and no service started.
class TStatusWatch : public backend::TWaitSource {
public:
    // address: DBUS_SESSION_BUS_ADDRESS's value (see ConnectBusAddress).
    // switched is called from Dispatch each time the switch turns on (either
    // property true) or off; addressed with the accessibility bus's address
    // once it is known after AskBusAddress; lost once when the session bus
    // refuses us or the connection ends.
    TStatusWatch(const std::string& address, std::function<void(bool on)> switched,
        std::function<void(const std::string& address)> addressed = {}, std::function<void()> lost = {});
    TStatusWatch(const TStatusWatch&) = delete;
    TStatusWatch& operator=(const TStatusWatch&) = delete;

    bool Connected() const { return FBus.Connected(); }
    bool On() const { return FOn; }
    // The unique name that owns org.a11y.Bus; empty while none does.
    const std::string& BusOwner() const { return FOwner; }
    // Asks org.a11y.Bus for the accessibility bus's address, at once or as
    // soon as the name has an owner; a new owner is asked again. Asking is
    // what has the desktop's launcher start that bus, so it is done only
    // when the program wants it.
    void AskBusAddress();

    void Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) override;
    void Dispatch(const std::vector<backend::TWaitFd>& fds) override;

private:
    // Sends a call with the next serial; returns the serial.
    std::uint32_t Call(const char* destination, const char* path, const char* interface, const char* member,
        std::vector<std::string> arguments = {});
    void Handle(const TDBusMessage& message);
    void OwnerChanged(const std::string& owner);
    void ReadStatus();
    void Apply(const TA11yStatus& told);

    TBusConnection FBus;
    std::string FOwner;
    std::uint32_t FNextSerial = TBusConnection::kHelloSerial + 1;
    std::uint32_t FOwnerSerial = 0;
    std::uint32_t FStatusSerial = 0;
    std::uint32_t FAddressSerial = 0;
    bool FAddressWanted = false;
    bool FEnabled = false;
    bool FScreenReader = false;
    bool FOn = false;
    std::function<void(bool)> FSwitched;
    std::function<void(const std::string&)> FAddressed;
    std::function<void()> FLost;
};

}
