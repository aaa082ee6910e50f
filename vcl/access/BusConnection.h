#pragma once

#include "vcl/access/DBusStream.h"
#include "vcl/access/DBusWire.h"
#include "vcl/backend/Backend.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl::access {

// One client connection to a D-Bus message bus on a non-blocking socket,
// served inside the backend's wait (the owner adds it as a wait source):
// authentication and Hello are sent at once, the owner's calls are queued
// behind them, and nothing ever waits for an answer. Calls never start a
// service (see MarshalCall). What the bus sends is outside input: each
// wake-up reads at most kReadBudget bytes, so other work runs between the
// reads of a busy bus; whole messages are taken in order (TDBusStream); a
// peer that keeps the socket full for kFloodWakeups wake-ups in a row sends
// more than any use of ours needs and is dropped. A stream that breaks, or a
// bus that refuses us or Hello, closes the connection.
class TBusConnection : public backend::TWaitSource {
public:
    static constexpr std::size_t kReadBudget = 64 * 1024;
    static constexpr int kFloodWakeups = 64;

    // address: a D-Bus address list (see ConnectBusAddress). received is
    // called from Dispatch for each message the bus sends but Hello's reply;
    // it may Close the connection but not destroy it. closed is called once,
    // when the connection ends for any reason but the owner's Close or
    // destruction.
    TBusConnection(const std::string& address, std::function<void(const TDBusMessage&)> received,
        std::function<void()> closed = {});
    ~TBusConnection();
    TBusConnection(const TBusConnection&) = delete;
    TBusConnection& operator=(const TBusConnection&) = delete;

    bool Connected() const { return FFd >= 0; }
    // The one address of the list the connection was made to.
    const std::string& Address() const { return FAddress; }
    // The serial Hello is sent with; the owner's calls take others.
    static constexpr std::uint32_t kHelloSerial = 1;

    // Queues the call to be sent as soon as the socket takes it.
    void Call(const TDBusCall& call);
    void Close();

    void Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) override;
    void Dispatch(const std::vector<backend::TWaitFd>& fds) override;

private:
    void Send();
    void Receive();
    // Takes the whole messages read so far; false when the stream is broken.
    bool TakeMessages();
    // Closes and tells the owner.
    void Drop();

    int FFd = -1;
    std::string FAddress;
    std::string FOut;
    TDBusStream FStream;
    int FFullWakeups = 0;
    std::function<void(const TDBusMessage&)> FReceived;
    std::function<void()> FClosed;
};

// Connects a non-blocking stream socket to the first reachable unix:path= or
// unix:abstract= address of a D-Bus address list, other transports passed
// over; -1 for none. connected, when given, receives the address that was
// reached.
int ConnectBusAddress(const std::string& addresses, std::string* connected = nullptr);

}
