#pragma once

#include <string>
#include <vector>

namespace vcl {

// The name a description uses for a value: an enumeration value (alClient),
// a set element with its bit (akLeft), or a named integer (clWhite).
struct TIdent {
    std::string Name;
    int Value;
};
using TIdentMap = std::vector<TIdent>;

// Case-insensitive; nullptr when the name is not in the map.
const TIdent* FindIdent(const TIdentMap& map, const std::string& name);

}
