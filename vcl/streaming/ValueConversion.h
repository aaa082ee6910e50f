#pragma once

#include "vcl/core/Strings.h"
#include "vcl/streaming/Description.h"
#include "vcl/streaming/IdentMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// Each conversion checks the kind of the written value and throws
// EReadError when it is not what the property takes.

// The values an integer property takes, both ends included.
struct TIntRange {
    int Min;
    int Max;
};

// An integer within range, or one of the names in names (clWhite for a colour).
int ToInteger(const TValue& value, const TIdentMap& names, TIntRange range);
// An identifier from names; returns its value.
int ToEnum(const TValue& value, const TIdentMap& names);
// True or False.
bool ToBoolean(const TValue& value);
const std::string& ToText(const TValue& value);
// The bits of the named elements or-ed together.
unsigned ToSet(const TValue& value, const TIdentMap& elements);
// A list of strings.
void ToStrings(const TValue& value, TStrings& lines);
const std::vector<std::uint8_t>& ToBytes(const TValue& value);
// An identifier: a component or handler name.
const std::string& ToIdent(const TValue& value);
// The data of the registered resource that a string names.
const std::vector<std::uint8_t>& ToResource(const TValue& value);

}
