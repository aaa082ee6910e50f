#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TValueKind { vkInteger, vkString, vkIdent, vkSet, vkList, vkBinary };

// One property value as written in a description, before it meets the
// property it is meant for.
struct TValue {
    TValueKind Kind = vkInteger;
    int Line = 0;
    std::int64_t Integer = 0;
    // The decoded UTF-8 text of a string, or the identifier.
    std::string Text;
    // The identifiers of a set.
    std::vector<std::string> Elements;
    // The values of a list.
    std::vector<TValue> Items;
    std::vector<std::uint8_t> Bytes;
};

// "Path = value"; the path may be dotted (Font.Height).
struct TPropertyNode {
    std::string Path;
    TValue Value;
    int Line = 0;
};

// One "object Name: TClass ... end" block with its nested blocks.
struct TObjectNode {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TPropertyNode> Properties;
    std::vector<TObjectNode> Children;
};

}
