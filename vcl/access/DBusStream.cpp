/*
 * Splits the bytes read from the bus into the authentication answer and then whole messages. Take
 * first needs a line that starts with "OK ". After that line, DBusMessageLength gives each
 * message's size and ParseDBusMessage reads it. The bytes of every message taken are erased once,
 * at the end.
 */
#include "vcl/access/DBusStream.h"

namespace vcl::access {

namespace {

// The longest answer line to the authentication we wait for.
constexpr std::size_t kMaxAnswerLine = 512;

}

bool TDBusStream::Take(const std::function<bool(const TDBusMessage&)>& received)
{
    if (FBroken)
        return false;
    std::size_t taken = 0;
    if (!FAuthenticated) {
        const std::size_t end = FIn.find("\r\n");
        if (end == std::string::npos) {
            // While there is no line break yet, 512 buffered bytes break the stream.
            FBroken = FIn.size() >= kMaxAnswerLine;
            return !FBroken;
        }
        if (FIn.compare(0, 3, "OK ") != 0) {
            FBroken = true;
            return false;
        }
        FAuthenticated = true;
        taken = end + 2;
    }
    bool more = true;
    while (more) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(FIn.data()) + taken;
        const std::size_t left = FIn.size() - taken;
        const std::optional<std::size_t> length = DBusMessageLength(data, left);
        if (!length) {
            FBroken = true;
            break;
        }
        // 0 means fewer than 16 bytes; a length beyond left means a message still arriving. Both
        // wait for the next Append.
        if (*length == 0 || *length > left)
            break;
        const std::optional<TDBusMessage> message = ParseDBusMessage(data, *length);
        if (!message) {
            FBroken = true;
            break;
        }
        taken += *length;
        // When received returns false, the bytes after the last message taken stay for the next
        // Take.
        more = received(*message);
    }
    FIn.erase(0, taken);
    return !FBroken;
}

}
