#pragma once

#include "vcl/access/DBusWire.h"
#include "vcl/backend/Backend.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl::access {

// One connection to the session bus with our own few D-Bus messages on a
// non-blocking socket, served inside the backend's wait (the owner adds it as
// a wait source): authentication and Hello are sent at once, then the calls
// given, and every whole message read is handed to the owner. A bus that
// cannot be reached, refuses us, sends anything malformed or closes ends the
// connection quietly. Calls never start a service (see MarshalCall).
// FIXME: TStatusWatch still keeps a stream of its own; it can move onto this one.
class TBusConnection : public backend::TWaitSource {
public:
    // The serial Hello is sent with; the owner's calls take others.
    static constexpr std::uint32_t kHelloSerial = 1;

    // address: DBUS_SESSION_BUS_ADDRESS's value (see ConnectBusAddress);
    // received is called from Dispatch for each message but Hello's reply.
    TBusConnection(const std::string& address, std::function<void(const TDBusMessage&)> received);
    ~TBusConnection();
    TBusConnection(const TBusConnection&) = delete;
    TBusConnection& operator=(const TBusConnection&) = delete;

    bool Connected() const { return FFd >= 0; }
    // Queues the call to be sent as soon as the socket takes it.
    void Call(const TDBusCall& call);

    void Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) override;
    void Dispatch(const std::vector<backend::TWaitFd>& fds) override;

private:
    void Send();
    void Receive();
    // Takes the messages whole in FIn; false when the stream is broken.
    bool TakeMessages();
    void Close();

    int FFd = -1;
    std::string FOut;
    std::string FIn;
    bool FAuthenticated = false;
    std::function<void(const TDBusMessage&)> FReceived;
};

}
