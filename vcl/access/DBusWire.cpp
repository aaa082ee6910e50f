/*
 * Writes D-Bus method calls and reads incoming messages. TWriter builds a little-endian call: the
 * fixed 16-byte part, then the header fields, then the body, patching the two lengths in
 * afterwards. DBusMessageLength sizes a message from its fixed part. ParseDBusMessage reads the
 * header fields with one TReader bounded to the field array, checks the padding with another, then
 * copies the body and walks it against its signature with SkipValue. The Read* functions decode
 * bodies that have already passed that check.
 */
#include "vcl/access/DBusWire.h"

#include <cstring>

namespace vcl::access {

namespace {

enum TField : std::uint8_t {
    hfPath = 1,
    hfInterface = 2,
    hfMember = 3,
    hfErrorName = 4,
    hfReplySerial = 5,
    hfDestination = 6,
    hfSender = 7,
    hfSignature = 8,
    hfUnixFds = 9
};

// This flag asks the bus not to start a service to receive the call.
constexpr std::uint8_t kNoAutoStart = 0x2;
// Containers nest at most 32 arrays and 32 structures deep.
constexpr int kMaxDepth = 64;

size_t Aligned(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

class TWriter {
public:
    std::string Out;

    // Padding is zero bytes up to the next multiple of alignment.
    void Align(size_t alignment) { Out.resize(Aligned(Out.size(), alignment), '\0'); }
    void Byte(std::uint8_t value) { Out.push_back(static_cast<char>(value)); }
    // Little-endian, lowest byte first, to match the 'l' that MarshalCall writes.
    void Uint32(std::uint32_t value)
    {
        Align(4);
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<std::uint8_t>(value >> shift));
    }
    void PutUint32At(size_t offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            Out[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
    void String(const std::string& value)
    {
        Uint32(static_cast<std::uint32_t>(value.size()));
        Out += value;
        Byte(0);
    }
    void Signature(const std::string& value)
    {
        Byte(static_cast<std::uint8_t>(value.size()));
        Out += value;
        Byte(0);
    }
    // Each header field is a structure aligned to 8: its code byte, a one-type signature, then the
    // value. A 'g' value has a one-byte length, any other a four-byte length.
    void Field(TField code, char type, const std::string& value)
    {
        Align(8);
        Byte(code);
        Signature(std::string(1, type));
        type == 'g' ? Signature(value) : String(value);
    }
};

// Reads one message's bytes; any read past the end or any bad value clears Ok
// for good, and every later read gives zeros.
class TReader {
public:
    TReader(const std::uint8_t* data, size_t size, bool bigEndian) : FData(data), FSize(size), FBig(bigEndian) {}

    bool Ok = true;
    size_t Pos = 0;

    // Always returns false, so callers can write return Fail().
    bool Fail() { return Ok = false; }
    size_t Size() const { return FSize; }
    // Padding is zero bytes.
    void Align(size_t alignment)
    {
        const size_t to = Aligned(Pos, alignment);
        if (!Need(to - Pos))
            return;
        for (; Pos < to; ++Pos)
            if (FData[Pos] != 0)
                Fail();
    }
    std::uint8_t Byte() { return Need(1) ? FData[Pos++] : 0; }
    std::uint32_t Uint32()
    {
        Align(4);
        if (!Need(4))
            return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(FData[Pos + static_cast<size_t>(FBig ? 3 - i : i)]) << (8 * i);
        Pos += 4;
        return value;
    }
    bool Boolean()
    {
        const std::uint32_t value = Uint32();
        if (value > 1)
            Fail();
        return value == 1;
    }
    std::string String() { return Text(Uint32()); }
    std::string Signature() { return Text(Byte()); }
    void Skip(size_t alignment, size_t size)
    {
        Align(alignment);
        if (Need(size))
            Pos += size;
    }

private:
    bool Need(size_t count)
    {
        // Pos never passes FSize, so FSize - Pos cannot wrap.
        if (Ok && count > FSize - Pos)
            Fail();
        return Ok;
    }
    // count bytes with no zero among them, then a zero.
    std::string Text(size_t count)
    {
        if (!Need(count + 1))
            return {};
        const char* start = reinterpret_cast<const char*>(FData + Pos);
        // The zero must sit exactly at count, with none before it.
        if (std::memchr(start, 0, count) || FData[Pos + count] != 0) {
            Fail();
            return {};
        }
        Pos += count + 1;
        return std::string(start, count);
    }

    const std::uint8_t* FData;
    size_t FSize;
    bool FBig;
};

// The end of the single complete type that starts at signature[at], or npos.
size_t TypeEnd(const std::string& signature, size_t at, int depth = 0)
{
    // depth grows by one per container, so a deeply nested signature ends in npos instead of deep
    // recursion.
    if (at >= signature.size() || depth > kMaxDepth)
        return std::string::npos;
    switch (signature[at]) {
    case 'y': case 'b': case 'n': case 'q': case 'i': case 'u': case 'x': case 't': case 'd': case 'h': case 's':
    case 'o': case 'g': case 'v':
        return at + 1;
    case 'a':
        // "a{sv}" at 0: the key 's' at 2 is a basic type, its value 'v' ends at 4, and
        // signature[4] is '}', so the result is 5.
        if (at + 1 < signature.size() && signature[at + 1] == '{') {
            const size_t key = at + 2;
            // A dictionary key must be a basic type.
            if (key >= signature.size() || std::strchr("ybnqiuxtdhsog", signature[key]) == nullptr)
                return std::string::npos;
            const size_t value = TypeEnd(signature, key + 1, depth + 1);
            return value < signature.size() && signature[value] == '}' ? value + 1 : std::string::npos;
        }
        return TypeEnd(signature, at + 1, depth + 1);
    case '(': {
        size_t next = at + 1;
        // An empty structure "()" is refused.
        if (next < signature.size() && signature[next] == ')')
            return std::string::npos;
        while (next < signature.size() && signature[next] != ')')
            next = TypeEnd(signature, next, depth + 1);
        return next < signature.size() ? next + 1 : std::string::npos;
    }
    default:
        return std::string::npos;
    }
}

size_t Alignment(char type)
{
    switch (type) {
    case 'y': case 'g': case 'v': return 1;
    case 'n': case 'q': return 2;
    case 'x': case 't': case 'd': case '(': case '{': return 8;
    default: return 4;
    }
}

// Whether signature is a sequence of complete types (a body's or a variant's).
bool ValidSignature(const std::string& signature)
{
    for (size_t at = 0; at < signature.size();)
        if ((at = TypeEnd(signature, at)) == std::string::npos)
            return false;
    return true;
}

// Passes over one value of the complete type at signature[at], checking it.
void SkipValue(TReader& reader, const std::string& signature, size_t at, int depth)
{
    if (depth > kMaxDepth) {
        reader.Fail();
        return;
    }
    const char type = signature[at];
    switch (type) {
    case 'y': reader.Byte(); return;
    case 'b': reader.Boolean(); return;
    case 'n': case 'q': reader.Skip(2, 2); return;
    case 'i': case 'u': case 'h': reader.Skip(4, 4); return;
    case 'x': case 't': case 'd': reader.Skip(8, 8); return;
    case 's': case 'o': reader.String(); return;
    case 'g':
        if (!ValidSignature(reader.Signature()))
            reader.Fail();
        return;
    case 'v': {
        const std::string inner = reader.Signature();
        if (inner.empty() || TypeEnd(inner, 0) != inner.size()) {
            reader.Fail();
            return;
        }
        SkipValue(reader, inner, 0, depth + 1);
        return;
    }
    case 'a': {
        const std::uint32_t length = reader.Uint32();
        const size_t element = at + 1;
        // Padding to the element's alignment comes before the elements, even for an empty array:
        // "ax" with length 0 still pads to 8.
        reader.Align(Alignment(signature[element]));
        // length counts only the bytes after that padding, and it must fit in what is left.
        if (!reader.Ok || length > reader.Size() - reader.Pos) {
            reader.Fail();
            return;
        }
        const size_t end = reader.Pos + length;
        while (reader.Ok && reader.Pos < end)
            SkipValue(reader, signature, element, depth + 1);
        // The last element must end exactly at the array's length.
        if (reader.Pos != end)
            reader.Fail();
        return;
    }
    case '(': case '{':
        reader.Align(8);
        // The member walk relies on a signature already checked with TypeEnd, so it finds ')' or
        // '}'.
        for (size_t next = at + 1; reader.Ok && signature[next] != ')' && signature[next] != '}';
             next = TypeEnd(signature, next))
            SkipValue(reader, signature, next, depth + 1);
        return;
    }
    reader.Fail();
}

// The header field's value, of the one type its code allows; unknown codes are passed over.
void ReadField(TReader& reader, TDBusMessage& message)
{
    reader.Align(8);
    const std::uint8_t code = reader.Byte();
    const std::string type = reader.Signature();
    // The field's signature must be one single-character complete type.
    if (!reader.Ok || type.size() != 1 || TypeEnd(type, 0) != 1) {
        reader.Fail();
        return;
    }
    auto expect = [&](char wanted) {
        if (type[0] != wanted)
            reader.Fail();
        return reader.Ok;
    };
    switch (code) {
    case hfPath: if (expect('o')) message.Path = reader.String(); return;
    case hfInterface: if (expect('s')) message.Interface = reader.String(); return;
    case hfMember: if (expect('s')) message.Member = reader.String(); return;
    case hfErrorName: if (expect('s')) message.ErrorName = reader.String(); return;
    case hfReplySerial: if (expect('u')) message.ReplySerial = reader.Uint32(); return;
    // Destination and the count of unix fds are checked for type and then dropped.
    case hfDestination: if (expect('s')) reader.String(); return;
    case hfSender: if (expect('s')) message.Sender = reader.String(); return;
    case hfSignature: if (expect('g')) message.Signature = reader.Signature(); return;
    case hfUnixFds: if (expect('u')) reader.Uint32(); return;
    // Code 0 is refused; codes above 9 are passed over by their own type.
    case 0: reader.Fail(); return;
    default: SkipValue(reader, type, 0, 0); return;
    }
}

bool HasRequiredFields(const TDBusMessage& message)
{
    switch (message.Type) {
    // Each message type needs its own header fields; a method call needs no interface.
    case dtMethodCall: return !message.Path.empty() && !message.Member.empty();
    case dtMethodReturn: return message.ReplySerial != 0;
    case dtError: return message.ReplySerial != 0 && !message.ErrorName.empty();
    case dtSignal: return !message.Path.empty() && !message.Interface.empty() && !message.Member.empty();
    }
    return false;
}

// A dictionary of properties (a{sv}): the switch's two, when they are booleans.
void ReadProperties(TReader& reader, TA11yStatus& status)
{
    const std::uint32_t length = reader.Uint32();
    // Dictionary entries align to 8 even when there are none.
    reader.Align(8);
    const size_t end = reader.Pos + length;
    while (reader.Ok && reader.Pos < end) {
        reader.Align(8);
        const std::string name = reader.String();
        const std::string type = reader.Signature();
        // A property that is not a boolean is passed over whole, whatever its name.
        if (type == "b") {
            const bool value = reader.Boolean();
            if (name == "IsEnabled")
                status.Enabled = value;
            else if (name == "ScreenReaderEnabled")
                status.ScreenReader = value;
        } else {
            SkipValue(reader, type, 0, 0);
        }
    }
}

}

std::string MarshalCall(const TDBusCall& call)
{
    // One 's' per argument: two arguments make the signature "ss".
    std::string signature(call.Arguments.size(), 's');
    TWriter header;
    header.Byte('l');
    // The four bytes are the byte order 'l', the type, the flags and protocol version 1.
    header.Byte(dtMethodCall);
    header.Byte(kNoAutoStart);
    header.Byte(1);
    // The body length at offset 4 and the field array length at offset 12 are placeholders,
    // patched once the fields and the body are built.
    header.Uint32(0);
    header.Uint32(call.Serial);
    header.Uint32(0);
    const size_t fieldsStart = header.Out.size();
    header.Field(hfPath, 'o', call.Path);
    header.Field(hfDestination, 's', call.Destination);
    header.Field(hfInterface, 's', call.Interface);
    header.Field(hfMember, 's', call.Member);
    // With no arguments, no signature field is written.
    if (!signature.empty())
        header.Field(hfSignature, 'g', signature);
    // The field array's length stops after the last field's value, before the padding that the
    // next Align adds.
    header.PutUint32At(12, static_cast<std::uint32_t>(header.Out.size() - fieldsStart));
    header.Align(8);
    TWriter body;
    for (const std::string& argument : call.Arguments)
        body.String(argument);
    header.PutUint32At(4, static_cast<std::uint32_t>(body.Out.size()));
    return header.Out + body.Out;
}

std::optional<size_t> DBusMessageLength(const std::uint8_t* data, size_t size)
{
    // 0 asks the caller to wait for more bytes, unlike nullopt, which refuses them.
    if (size < 16)
        return 0;
    if (data[0] != 'l' && data[0] != 'B')
        return std::nullopt;
    TReader reader(data, 16, data[0] == 'B');
    reader.Pos = 4;
    const std::uint32_t body = reader.Uint32();
    reader.Uint32();
    const std::uint32_t fields = reader.Uint32();
    if (body > kMaxDBusMessage || fields > kMaxDBusMessage)
        return std::nullopt;
    // Body 8 and fields 52 give Aligned(68, 8) + 8 = 80.
    const size_t length = Aligned(16 + size_t{fields}, 8) + body;
    if (length > kMaxDBusMessage)
        return std::nullopt;
    return length;
}

std::optional<TDBusMessage> ParseDBusMessage(const std::uint8_t* data, size_t size)
{
    const std::optional<size_t> length = DBusMessageLength(data, size);
    // The length taken from the fixed part must equal the size given.
    if (!length || *length == 0 || *length != size)
        return std::nullopt;
    TDBusMessage message;
    message.BigEndian = data[0] == 'B';
    // data[3] is the protocol version, and only 1 is read.
    if (data[1] < dtMethodCall || data[1] > dtSignal || data[3] != 1)
        return std::nullopt;
    message.Type = static_cast<TDBusType>(data[1]);
    TReader header(data, size, message.BigEndian);
    header.Pos = 4;
    const std::uint32_t bodyLength = header.Uint32();
    message.Serial = header.Uint32();
    const size_t fieldsEnd = 16 + size_t{header.Uint32()};
    // This reader ends at fieldsEnd, so a field cannot run into the padding or the body.
    TReader fields(data, fieldsEnd, message.BigEndian);
    fields.Pos = 16;
    while (fields.Ok && fields.Pos < fieldsEnd)
        ReadField(fields, message);
    // size - bodyLength is the fields' end rounded up to 8, so this checks the bytes between them
    // are zero: fields ending at 29 make bytes 29 to 31 the padding.
    TReader padding(data, size - bodyLength, message.BigEndian);
    padding.Pos = fieldsEnd;
    padding.Align(8);
    if (!fields.Ok || !padding.Ok || message.Serial == 0 || !HasRequiredFields(message)
        || !ValidSignature(message.Signature))
        return std::nullopt;
    message.Body.assign(data + size - bodyLength, data + size);
    TReader body(message.Body.data(), message.Body.size(), message.BigEndian);
    // Each complete type of the signature takes exactly one value, and nothing may be left after
    // the last one.
    for (size_t at = 0; body.Ok && at < message.Signature.size(); at = TypeEnd(message.Signature, at))
        SkipValue(body, message.Signature, at, 0);
    if (!body.Ok || body.Pos != message.Body.size())
        return std::nullopt;
    return message;
}

std::optional<std::vector<std::string>> ReadStrings(const TDBusMessage& message)
{
    // Any type other than 's' gives nullopt; an empty signature gives an empty list.
    if (message.Signature.find_first_not_of('s') != std::string::npos)
        return std::nullopt;
    TReader reader(message.Body.data(), message.Body.size(), message.BigEndian);
    std::vector<std::string> strings;
    for (size_t i = 0; i < message.Signature.size() && reader.Ok; ++i)
        strings.push_back(reader.String());
    if (!reader.Ok)
        return std::nullopt;
    return strings;
}

std::optional<TA11yStatus> ReadA11yStatus(const TDBusMessage& message)
{
    TReader reader(message.Body.data(), message.Body.size(), message.BigEndian);
    if (message.Type == dtSignal) {
        // The signal's first argument names the interface; the trailing list of invalidated names
        // is not read.
        if (message.Interface != "org.freedesktop.DBus.Properties" || message.Member != "PropertiesChanged"
            || message.Signature != "sa{sv}as" || reader.String() != "org.a11y.Status")
            return std::nullopt;
    } else if (message.Type != dtMethodReturn || message.Signature != "a{sv}") {
        return std::nullopt;
    }
    TA11yStatus status;
    ReadProperties(reader, status);
    if (!reader.Ok)
        return std::nullopt;
    return status;
}

// The portal's value: a variant whose number may sit inside one more variant.
std::optional<TPortalSetting> ReadPortalSetting(const TDBusMessage& message)
{
    TReader reader(message.Body.data(), message.Body.size(), message.BigEndian);
    TPortalSetting setting;
    if (message.Type == dtSignal) {
        if (message.Interface != "org.freedesktop.portal.Settings" || message.Member != "SettingChanged"
            || message.Signature != "ssv")
            return std::nullopt;
        setting.Namespace = reader.String();
        setting.Key = reader.String();
    } else if (message.Type != dtMethodReturn || message.Signature != "v") {
        return std::nullopt;
    }
    std::string type = reader.Signature();
    // Read's reply holds one variant inside another, so the second is opened here.
    if (type == "v")
        type = reader.Signature();
    // Any other type leaves Value empty but still gives the setting; an 'i' keeps its bits as
    // unsigned.
    if (type == "u" || type == "i")
        setting.Value = reader.Uint32();
    if (!reader.Ok)
        return std::nullopt;
    return setting;
}

}
