/*
 * Opens a D-Bus client connection over a unix socket and runs it from the backend's wait.
 * ConnectBusAddress picks the first unix address that accepts a connection. The constructor then
 * queues the authentication, BEGIN and Hello in FOut, and Prepare asks for writability only while
 * FOut holds bytes. Dispatch sends what the socket takes and reads into FStream, whose whole
 * messages TakeMessages hands to the owner. Drop closes the connection and tells the owner; Close
 * only closes it.
 */
#include "vcl/access/BusConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace vcl::access {

namespace {

// The value of key in an address's comma-separated key=value list, %-escapes undone.
std::string AddressValue(const std::string& keys, const std::string& key)
{
    size_t at = 0;
    while (at <= keys.size()) {
        const size_t end = std::min(keys.find(',', at), keys.size());
        const std::string pair = keys.substr(at, end - at);
        // Matches "key=" at the start of the pair, so a pair whose key merely ends in key is not
        // taken; when a key repeats, the first pair wins.
        if (pair.compare(0, key.size() + 1, key + "=") == 0) {
            std::string value;
            for (size_t i = key.size() + 1; i < pair.size(); ++i) {
                unsigned byte = 0;
                // A '%' followed by two hex digits becomes one byte, so "a%2cb" gives "a,b"; any
                // other '%' is kept as it stands.
                if (pair[i] == '%' && i + 2 < pair.size() && std::sscanf(pair.c_str() + i + 1, "%2x", &byte) == 1) {
                    value.push_back(static_cast<char>(byte));
                    i += 2;
                } else {
                    value.push_back(pair[i]);
                }
            }
            return value;
        }
        at = end + 1;
    }
    return {};
}

// A socket's name is a path, or abstract (in no file system).
enum TSocketName { snPath, snAbstract };

int ConnectUnix(const std::string& name, TSocketName kind)
{
    const bool abstract = kind == snAbstract;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name begins after a zero byte in sun_path[0], which value-initialization already
    // set; the size check keeps one byte spare in either case.
    const size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    // A path's length counts its terminating zero; an abstract name's does not, since every byte
    // given is part of that name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string HexOf(const std::string& text)
{
    std::string hex;
    for (const unsigned char c : text) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

}

int ConnectBusAddress(const std::string& addresses, std::string* connected)
{
    size_t at = 0;
    while (at < addresses.size()) {
        const size_t end = std::min(addresses.find(';', at), addresses.size());
        const std::string address = addresses.substr(at, end - at);
        // Advanced before the prefix test, so a skipped transport such as "tcp:host=x" in
        // "tcp:host=x;unix:path=/run/bus" still moves the loop on.
        at = end + 1;
        if (address.compare(0, 5, "unix:") != 0)
            continue;
        const std::string keys = address.substr(5);
        int fd = -1;
        // When an address has both, path= is tried and abstract= is not.
        if (const std::string path = AddressValue(keys, "path"); !path.empty())
            fd = ConnectUnix(path, snPath);
        else if (const std::string name = AddressValue(keys, "abstract"); !name.empty())
            fd = ConnectUnix(name, snAbstract);
        if (fd >= 0) {
            if (connected)
                *connected = address;
            return fd;
        }
    }
    return -1;
}

// The authentication, BEGIN and Hello go out at once: the bus takes the
// messages after BEGIN as soon as it has said OK.
TBusConnection::TBusConnection(const std::string& address, std::function<void(const TDBusMessage&)> received,
    std::function<void()> closed)
    : FReceived(std::move(received)), FClosed(std::move(closed))
{
    FFd = ConnectBusAddress(address, &FAddress);
    if (FFd < 0)
        return;
    // A D-Bus client sends one zero byte before its first authentication line.
    FOut.push_back('\0');
    // EXTERNAL names us by the uid written in decimal, then hex-encoded: uid 1000 becomes
    // "31303030".
    FOut += "AUTH EXTERNAL " + HexOf(std::to_string(getuid())) + "\r\nBEGIN\r\n";
    FOut += MarshalCall({kHelloSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}});
    Send();
}

TBusConnection::~TBusConnection() { Close(); }

void TBusConnection::Call(const TDBusCall& call)
{
    if (FFd < 0)
        return;
    FOut += MarshalCall(call);
    Send();
}

void TBusConnection::Prepare(std::vector<backend::TWaitFd>& fds, int&)
{
    // The timeout is left as it is, since nothing here runs on a timer.
    if (FFd >= 0)
        fds.push_back({FFd, static_cast<short>(POLLIN | (FOut.empty() ? 0 : POLLOUT)), 0});
}

void TBusConnection::Dispatch(const std::vector<backend::TWaitFd>& fds)
{
    for (const backend::TWaitFd& fd : fds) {
        if (fd.Fd != FFd || FFd < 0)
            continue;
        if (fd.Revents & POLLOUT)
            Send();
        // Send may have dropped the connection. POLLHUP and POLLERR also go to Receive, whose read
        // then sees the end or the error and drops.
        if (FFd >= 0 && (fd.Revents & (POLLIN | POLLHUP | POLLERR)))
            Receive();
        return;
    }
}

void TBusConnection::Send()
{
    while (FFd >= 0 && !FOut.empty()) {
        // With MSG_NOSIGNAL, a peer that has gone gives an error here, which drops, instead of
        // raising a signal.
        const ssize_t sent = send(FFd, FOut.data(), FOut.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            // On EAGAIN or EINTR the rest stays in FOut, and Prepare keeps asking for POLLOUT
            // until it is gone.
            if (errno != EAGAIN && errno != EINTR)
                Drop();
            return;
        }
        // A partial send removes only the bytes the socket took.
        FOut.erase(0, static_cast<size_t>(sent));
    }
}

void TBusConnection::Receive()
{
    size_t budget = kReadBudget;
    char buffer[4096];
    while (budget > 0) {
        const ssize_t got = recv(FFd, buffer, std::min(sizeof buffer, budget), 0);
        if (got > 0) {
            FStream.Append(buffer, static_cast<size_t>(got));
            budget -= static_cast<size_t>(got);
        } else if (got < 0 && errno == EAGAIN) {
            break;
        } else if (got == 0 || errno != EINTR) {
            // What came before the end is still taken.
            TakeMessages();
            if (FFd >= 0)
                Drop();
            return;
        }
    }
    // Counts wake-ups in a row that used the whole 64 KiB budget; a wake-up that stopped early
    // resets the count to 0.
    FFullWakeups = budget == 0 ? FFullWakeups + 1 : 0;
    if (!TakeMessages() || FFullWakeups >= kFloodWakeups)
        Drop();
}

bool TBusConnection::TakeMessages()
{
    bool refused = false;
    const bool whole = FStream.Take([&](const TDBusMessage& message) {
        // The bus's refusal of Hello ends the connection.
        if (message.ReplySerial == kHelloSerial && message.Type != dtSignal && message.Type != dtMethodCall) {
            refused = message.Type == dtError;
            return !refused;
        }
        if (FReceived)
            FReceived(message);
        // Returning false stops Take once received has closed the connection.
        return FFd >= 0;
    });
    return whole && !refused;
}

void TBusConnection::Drop()
{
    Close();
    if (FClosed)
        FClosed();
}

void TBusConnection::Close()
{
    // A second Close does nothing.
    if (FFd < 0)
        return;
    close(FFd);
    FFd = -1;
    // Queued calls are discarded; FStream keeps the bytes it holds.
    FOut.clear();
}

}
