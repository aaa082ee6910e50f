/*
 * Turns parsed description values into the C++ types that properties take. Every converter first
 * checks the value's kind through Require, and any mismatch or unknown name throws EReadError with
 * the value's line. The converters that return references hand back storage inside the TValue or
 * the resource registry, so such a result lives only as long as that storage.
 */
#include "vcl/streaming/ValueConversion.h"

#include "vcl/core/Object.h"
#include "vcl/streaming/ReadError.h"
#include "vcl/streaming/ResourceRegistry.h"


namespace vcl {

namespace {

// The fallback covers any kind the switch does not list.
std::string KindName(TValueKind kind)
{
    switch (kind) {
    case vkInteger: return "an integer";
    case vkString: return "a string";
    case vkIdent: return "an identifier";
    case vkSet: return "a set";
    case vkList: return "a list";
    case vkBinary: return "binary data";
    }
    return "a value";
}

// Example message: when an integer is expected but a string is written, the error reads 'expected
// an integer, not a string'.
void Require(const TValue& value, TValueKind kind, const std::string& expected)
{
    if (value.Kind != kind)
        throw EReadError(value.Line, "expected " + expected + ", not " + KindName(value.Kind));
}

}

int ToInteger(const TValue& value, const TIdentMap& names, TIntRange range)
{
    // Identifiers are looked up only when names is non-empty; with no names an identifier reaches
    // Require and fails as not an integer. Named values skip the range check.
    if (value.Kind == vkIdent && !names.empty()) {
        if (const TIdent* ident = FindIdent(names, value.Text))
            return ident->Value;
        throw EReadError(value.Line, "unknown value '" + value.Text + "'");
    }
    Require(value, vkInteger, "an integer");
    // The range is checked before the narrowing cast; for range {0, 255} a written 300 throws
    // 'integer 300 out of range (0 to 255)'.
    if (value.Integer < range.Min || value.Integer > range.Max)
        throw EReadError(value.Line, "integer " + std::to_string(value.Integer) + " out of range ("
            + std::to_string(range.Min) + " to " + std::to_string(range.Max) + ")");
    return static_cast<int>(value.Integer);
}

int ToEnum(const TValue& value, const TIdentMap& names)
{
    Require(value, vkIdent, "an identifier");
    if (const TIdent* ident = FindIdent(names, value.Text))
        return ident->Value;
    throw EReadError(value.Line, "unknown value '" + value.Text + "'");
}

bool ToBoolean(const TValue& value)
{
    Require(value, vkIdent, "True or False");
    if (SameText(value.Text, "True"))
        return true;
    if (SameText(value.Text, "False"))
        return false;
    throw EReadError(value.Line, "expected True or False, not '" + value.Text + "'");
}

const std::string& ToText(const TValue& value)
{
    Require(value, vkString, "a string");
    return value.Text;
}

unsigned ToSet(const TValue& value, const TIdentMap& elements)
{
    Require(value, vkSet, "a set");
    // An empty set gives 0, and a repeated element changes nothing because its bits are already
    // set.
    unsigned bits = 0;
    for (const std::string& name : value.Elements) {
        const TIdent* ident = FindIdent(elements, name);
        if (!ident)
            throw EReadError(value.Line, "unknown set element '" + name + "'");
        bits |= static_cast<unsigned>(ident->Value);
    }
    return bits;
}

void ToStrings(const TValue& value, TStrings& lines)
{
    Require(value, vkList, "a list of strings");
    // The target is cleared first, so when a non-string item throws, lines keeps the items before
    // it; the error names that item's own line.
    lines.Clear();
    for (const TValue& item : value.Items) {
        if (item.Kind != vkString)
            throw EReadError(item.Line, "expected a list of strings, found " + KindName(item.Kind) + " in it");
        lines.Add(item.Text);
    }
}

const std::vector<std::uint8_t>& ToBytes(const TValue& value)
{
    Require(value, vkBinary, "binary data");
    return value.Bytes;
}

const std::string& ToIdent(const TValue& value)
{
    Require(value, vkIdent, "a name");
    return value.Text;
}

const std::vector<std::uint8_t>& ToResource(const TValue& value)
{
    const std::string& name = ToText(value);
    if (const std::vector<std::uint8_t>* data = FindResource(name))
        return *data;
    throw EReadError(value.Line, "unknown resource '" + name + "'");
}

}
