#pragma once

#include "vcl/access/DBusWire.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vcl::access {

// What a bus sends a client, as it arrives: the line that answers the
// authentication, then whole messages. Bytes are added as they are read and
// the messages taken where they lie, the bytes taken removed once per Take,
// so the cost is linear in the bytes read. A refused authentication, a line
// too long, a message too long or malformed, break the stream for good.
class TDBusStream {
public:
    void Append(const char* data, std::size_t size) { FIn.append(data, size); }
    // Hands each whole message to received, in order, until received returns
    // false or no whole message is left; false when the stream is broken.
    bool Take(const std::function<bool(const TDBusMessage&)>& received);
    std::size_t Buffered() const { return FIn.size(); }

private:
    std::string FIn;
    bool FAuthenticated = false;
    bool FBroken = false;
};

}
