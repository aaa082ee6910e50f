#include "vcl/access/StatusWatch.h"

#include "vcl/core/StartupTrace.h"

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

enum TSerial : std::uint32_t { srHello = 1, srAddMatch = 2, srGetAll = 3 };

constexpr const char* kStatusRule = "type='signal',interface='org.freedesktop.DBus.Properties',"
                                    "member='PropertiesChanged',path='/org/a11y/bus',arg0='org.a11y.Status'";

// The value of key in an address's comma-separated key=value list, %-escapes undone.
std::string AddressValue(const std::string& keys, const std::string& key)
{
    size_t at = 0;
    while (at <= keys.size()) {
        const size_t end = std::min(keys.find(',', at), keys.size());
        const std::string pair = keys.substr(at, end - at);
        if (pair.compare(0, key.size() + 1, key + "=") == 0) {
            std::string value;
            for (size_t i = key.size() + 1; i < pair.size(); ++i) {
                unsigned byte = 0;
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
    const size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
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

int ConnectBusAddress(const std::string& addresses)
{
    size_t at = 0;
    while (at < addresses.size()) {
        const size_t end = std::min(addresses.find(';', at), addresses.size());
        const std::string address = addresses.substr(at, end - at);
        at = end + 1;
        if (address.compare(0, 5, "unix:") != 0)
            continue;
        const std::string keys = address.substr(5);
        int fd = -1;
        if (const std::string path = AddressValue(keys, "path"); !path.empty())
            fd = ConnectUnix(path, snPath);
        else if (const std::string name = AddressValue(keys, "abstract"); !name.empty())
            fd = ConnectUnix(name, snAbstract);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

// Everything is sent at once: the authentication, Hello, the subscription and
// the read. The bus takes the messages after BEGIN as soon as it has said OK;
// subscribing before reading loses no change in between.
TStatusWatch::TStatusWatch(const std::string& address, std::function<void(bool on)> switched)
    : FSwitched(std::move(switched))
{
    FFd = ConnectBusAddress(address);
    if (FFd < 0)
        return;
    FOut.push_back('\0');
    FOut += "AUTH EXTERNAL " + HexOf(std::to_string(getuid())) + "\r\nBEGIN\r\n";
    FOut += MarshalCall({srHello, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}});
    FOut += MarshalCall(
        {srAddMatch, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", {kStatusRule}});
    FOut += MarshalCall(
        {srGetAll, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll", {"org.a11y.Status"}});
    Send();
}

TStatusWatch::~TStatusWatch() { Close(); }

void TStatusWatch::Prepare(std::vector<backend::TWaitFd>& fds, int&)
{
    if (FFd >= 0)
        fds.push_back({FFd, static_cast<short>(POLLIN | (FOut.empty() ? 0 : POLLOUT)), 0});
}

void TStatusWatch::Dispatch(const std::vector<backend::TWaitFd>& fds)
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

void TStatusWatch::Send()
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

void TStatusWatch::Receive()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(FFd, buffer, sizeof buffer, 0);
        if (got > 0)
            FIn.append(buffer, static_cast<size_t>(got));
        else if (got < 0 && errno == EAGAIN)
            break;
        else if (got == 0 || errno != EINTR) {
            // What came before the end is still taken.
            TakeMessages();
            Close();
            return;
        }
    }
    if (!TakeMessages())
        Close();
}

bool TStatusWatch::TakeMessages()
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
    for (;;) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(FIn.data());
        const std::optional<size_t> length = DBusMessageLength(data, FIn.size());
        if (!length)
            return false;
        if (*length == 0 || *length > FIn.size())
            return true;
        const std::optional<TDBusMessage> message = ParseDBusMessage(data, *length);
        if (!message)
            return false;
        FIn.erase(0, *length);
        Handle(*message);
        if (FFd < 0)
            return true;
    }
}

// The bus's refusal of Hello ends the connection; org.a11y.Bus's absence
// (an error for the read) leaves the switch off while changes are still followed.
void TStatusWatch::Handle(const TDBusMessage& message)
{
    if (message.Type == dtError && message.ReplySerial == srHello) {
        Close();
        return;
    }
    if (message.ReplySerial == srGetAll)
        TraceStartup("accessibility switch read");
    const bool status = (message.Type == dtMethodReturn && message.ReplySerial == srGetAll)
        || (message.Type == dtSignal && message.Path == "/org/a11y/bus");
    if (!status)
        return;
    if (const std::optional<TA11yStatus> told = ReadA11yStatus(message))
        Apply(*told);
}

void TStatusWatch::Apply(const TA11yStatus& told)
{
    FEnabled = told.Enabled.value_or(FEnabled);
    FScreenReader = told.ScreenReader.value_or(FScreenReader);
    const bool on = FEnabled || FScreenReader;
    if (on == FOn)
        return;
    FOn = on;
    if (FSwitched)
        FSwitched(on);
}

void TStatusWatch::Close()
{
    if (FFd < 0)
        return;
    close(FFd);
    FFd = -1;
    FOut.clear();
    FIn.clear();
}

}
