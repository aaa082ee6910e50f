#include "vcl/access/atk/AtkBridge.h"

#include <type_traits>

// The module's one exported symbol; everything else in it is hidden.
extern "C" __attribute__((visibility("default"))) vcl::access::TAccessModule* mdq_access_open(
    vcl::access::TAccessHost& host)
{
    return new vcl::access::TAtkBridge(host);
}

static_assert(std::is_same_v<decltype(mdq_access_open), vcl::access::TAccessEntry>);
