#include "vcl/access/atk/AccessStatus.h"

#include <type_traits>

// The module's one exported symbol; everything else in it is hidden.
extern "C" __attribute__((visibility("default"))) vcl::access::TAccessModule* mdq_access_open(
    vcl::access::TAccessHost& host, vcl::access::TAccessMode mode)
{
    return new vcl::access::TAccessStatus(host, mode);
}

static_assert(std::is_same_v<decltype(mdq_access_open), vcl::access::TAccessEntry>);
