/*
 * Keeps resources in one function-local static map ordered by TTextLess, created on its first use.
 * Registering a name again reuses its entry.
 */
#include "vcl/streaming/ResourceRegistry.h"

#include "vcl/streaming/TextLess.h"

#include <map>

namespace vcl {

namespace {

std::map<std::string, std::vector<std::uint8_t>, TTextLess>& Resources()
{
    static std::map<std::string, std::vector<std::uint8_t>, TTextLess> resources;
    return resources;
}

}

void RegisterResource(const std::string& name, std::span<const std::uint8_t> data)
{
    // operator[] adds the name or finds its entry, and assign replaces the old bytes.
    Resources()[name].assign(data.begin(), data.end());
}

const std::vector<std::uint8_t>* FindResource(const std::string& name)
{
    auto it = Resources().find(name);
    return it == Resources().end() ? nullptr : &it->second;
}

}
