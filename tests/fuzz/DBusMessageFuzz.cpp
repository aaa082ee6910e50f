// The D-Bus readers on anything the session bus may send: one message read
// or refused, and the same bytes as a stream after the authentication's
// answer, arriving in pieces whose sizes the first byte chooses, each
// message taken whole and in order or the stream broken.

#include "vcl/access/DBusStream.h"
#include "vcl/access/DBusWire.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto message = vcl::access::ParseDBusMessage(data, size)) {
        vcl::access::ReadA11yStatus(*message);
        vcl::access::ReadPortalSetting(*message);
    }
    vcl::access::DBusMessageLength(data, size);

    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 61;
    vcl::access::TDBusStream stream;
    static const char answer[] = "OK 0123456789abcdef0123456789abcdef\r\n";
    stream.Append(answer, sizeof answer - 1);
    std::size_t taken = 0;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t count = std::min(piece, size - at);
        stream.Append(reinterpret_cast<const char*>(data + at), count);
        const bool whole = stream.Take([&](const vcl::access::TDBusMessage& message) {
            taken += message.Body.size();
            vcl::access::ReadStrings(message);
            return true;
        });
        // What was not taken stays buffered: never more than one message and a piece.
        if (!whole)
            break;
        if (stream.Buffered() > vcl::access::kMaxDBusMessage + piece)
            std::abort();
    }
    if (taken > size)
        std::abort();
    return 0;
}
