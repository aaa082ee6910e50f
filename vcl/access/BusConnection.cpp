#include "vcl/access/BusConnection.h"

#include "vcl/access/StatusWatch.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vcl::access {

namespace {

// The EXTERNAL mechanism's identity: our user id, its decimal digits in hexadecimal.
std::string UidInHex()
{
    std::string hex;
    for (const char digit : std::to_string(getuid())) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(digit));
        hex += pair;
    }
    return hex;
}

}

TBusConnection::TBusConnection(const std::string& address, std::function<void(const TDBusMessage&)> received)
    : FReceived(std::move(received))
{
    FFd = ConnectBusAddress(address);
    if (FFd < 0)
        return;
    // The bus takes the messages after BEGIN as soon as it has said OK.
    FOut.push_back('\0');
    FOut += "AUTH EXTERNAL " + UidInHex() + "\r\nBEGIN\r\n";
    FOut += MarshalCall(
        {kHelloSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}});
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
        if (FFd >= 0 && (fd.Revents & (POLLIN | POLLHUP | POLLERR)))
            Receive();
    }
}

void TBusConnection::Send()
{
    while (FFd >= 0 && !FOut.empty()) {
        const ssize_t sent = send(FFd, FOut.data(), FOut.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EINTR)
                Close();
            return;
        }
        FOut.erase(0, static_cast<size_t>(sent));
    }
}

void TBusConnection::Receive()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(FFd, buffer, sizeof buffer, 0);
        if (got > 0) {
            FIn.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EAGAIN) {
            break;
        } else if (got == 0 || errno != EINTR) {
            // What came before the end is still taken.
            TakeMessages();
            Close();
            return;
        }
    }
    if (!TakeMessages())
        Close();
}

bool TBusConnection::TakeMessages()
{
    if (!FAuthenticated) {
        const size_t end = FIn.find("\r\n");
        if (end == std::string::npos)
            return FIn.size() < 512;
        if (FIn.compare(0, 3, "OK ") != 0)
            return false;
        FAuthenticated = true;
        FIn.erase(0, end + 2);
    }
    // Whole messages are taken from the front and dropped together; a partial one waits for its rest.
    size_t at = 0;
    for (;;) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(FIn.data()) + at;
        const std::optional<size_t> length = DBusMessageLength(data, FIn.size() - at);
        if (!length)
            return false;
        if (*length == 0 || *length > FIn.size() - at)
            break;
        const std::optional<TDBusMessage> message = ParseDBusMessage(data, *length);
        if (!message)
            return false;
        at += *length;
        // The bus's refusal of Hello ends the connection.
        if (message->ReplySerial == kHelloSerial) {
            if (message->Type == dtError)
                return false;
            continue;
        }
        if (FReceived)
            FReceived(*message);
        if (FFd < 0)
            return true;
    }
    FIn.erase(0, at);
    return true;
}

void TBusConnection::Close()
{
    if (FFd < 0)
        return;
    close(FFd);
    FFd = -1;
    FOut.clear();
    FIn.clear();
}

}
