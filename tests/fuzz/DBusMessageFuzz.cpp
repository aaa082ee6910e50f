// The D-Bus message reader on anything the session bus may send: it reads or refuses.

#include "vcl/access/DBusWire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto message = vcl::access::ParseDBusMessage(data, size)) {
        vcl::access::ReadA11yStatus(*message);
        vcl::access::ReadPortalSetting(*message);
    }
    vcl::access::DBusMessageLength(data, size);
    return 0;
}
