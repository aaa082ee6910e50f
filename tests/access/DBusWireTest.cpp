/*
 * Tests the D-Bus wire reader and the call marshaller. TBytes writes values with D-Bus alignment
 * in either byte order. Marshal turns a TMessage, by default a method return whose body is a{sv},
 * into the header and the body. Builders make GetAll replies, PropertiesChanged signals and portal
 * setting replies and signals. Each is marshalled little- and big-endian, parsed, and read with
 * ReadA11yStatus or ReadPortalSetting, whose results Told renders as short strings. One test
 * spoils a good reply in one place per case and expects Parse to refuse it. Another checks the
 * length read from the fixed header part.
 */
#include "vcl/access/DBusWire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace vcl::access;

namespace {

// Marshals messages as the bus sends them, in either byte order, so the
// reader is tried on the other's bytes.
class TBytes {
public:
    explicit TBytes(bool big = false) : FBig(big) {}
    std::string Out;

    TBytes& Align(size_t n)
    {
        // Pads with zero bytes up to the next multiple of n: at size 5 with n 4, (5+3)/4*4 gives
        // 8.
        Out.resize((Out.size() + n - 1) / n * n, '\0');
        return *this;
    }
    TBytes& Byte(std::uint8_t value)
    {
        Out.push_back(static_cast<char>(value));
        return *this;
    }
    TBytes& Uint32(std::uint32_t value)
    {
        Align(4);
        for (int i = 0; i < 4; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * (FBig ? 3 - i : i))));
        return *this;
    }
    TBytes& String(const std::string& value)
    {
        // The 4-byte length leaves out the terminating nul, so "abc" writes length 3, then the
        // three bytes and a 0.
        Uint32(static_cast<std::uint32_t>(value.size()));
        Out += value;
        return Byte(0);
    }
    TBytes& Signature(const std::string& value)
    {
        // A signature has a one-byte length and no alignment, then its nul.
        Byte(static_cast<std::uint8_t>(value.size()));
        Out += value;
        return Byte(0);
    }
    // An array whose elements the function writes; its length is patched in.
    TBytes& Array(size_t elementAlignment, const std::function<void(TBytes&)>& elements)
    {
        // Writes a placeholder length and remembers where it is.
        Uint32(0);
        const size_t lengthAt = Out.size() - 4;
        // The padding after the length is not counted in it. Eight-aligned entries after a length
        // at offset 0 start at 8, and the length counts from there.
        Align(elementAlignment);
        const size_t start = Out.size();
        elements(*this);
        PatchUint32(lengthAt, static_cast<std::uint32_t>(Out.size() - start));
        return *this;
    }
    void PatchUint32(size_t at, std::uint32_t value)
    {
        // A fresh TBytes of the same byte order, so the patched length reads the same way as the
        // rest. The offset is 4-aligned because it was written by Uint32.
        TBytes patch(FBig);
        patch.Uint32(value);
        Out.replace(at, 4, patch.Out);
    }

private:
    bool FBig;
};

// One dict entry of an a{sv}: the name, the variant's signature and a function that writes the
// value.
struct TProperty {
    std::string Name;
    std::string Type;
    std::function<void(TBytes&)> Value;
};

std::function<void(TBytes&)> Boolean(std::uint32_t value)
{
    // D-Bus booleans are 4-byte integers. The value is written raw, so the malformed test can send
    // 2.
    return [value](TBytes& b) { b.Uint32(value); };
}

void Properties(TBytes& body, const std::vector<TProperty>& properties)
{
    // Dict entries are 8-aligned. Each entry is the name string, then the variant's signature and
    // value.
    body.Array(8, [&](TBytes& b) {
        for (const TProperty& property : properties) {
            b.Align(8).String(property.Name).Signature(property.Type);
            property.Value(b);
        }
    });
}

struct TMessage {
    // The defaults make a valid method return. Reply serial 0 and empty strings leave their header
    // fields out.
    std::uint8_t Type = dtMethodReturn;
    bool Big = false;
    std::uint32_t Serial = 7;
    std::uint32_t ReplySerial = 3;
    std::string Path;
    std::string Interface;
    std::string Member;
    std::string Signature = "a{sv}";
    std::function<void(TBytes&)> Body;
};

std::string Marshal(const TMessage& message)
{
    // The body is marshalled apart from offset 0. Its alignment is right only because the header
    // is padded to 8 before the body is appended.
    TBytes body(message.Big);
    if (message.Body)
        message.Body(body);
    TBytes out(message.Big);
    // Byte-order mark, message type, flags 0 and protocol version 1.
    out.Byte(message.Big ? 'B' : 'l').Byte(message.Type).Byte(0).Byte(1);
    out.Uint32(static_cast<std::uint32_t>(body.Out.size())).Uint32(message.Serial);
    out.Array(8, [&](TBytes& b) {
        // A header field is an 8-aligned struct of a one-byte code and a variant: the signature,
        // then the value.
        auto field = [&](std::uint8_t code, const char* type) { b.Align(8).Byte(code).Signature(type); };
        if (!message.Path.empty())
            field(1, "o"), b.String(message.Path);
        if (!message.Interface.empty())
            field(2, "s"), b.String(message.Interface);
        if (!message.Member.empty())
            field(3, "s"), b.String(message.Member);
        if (message.ReplySerial)
            field(5, "u"), b.Uint32(message.ReplySerial);
        // Every message carries a sender field.
        field(7, "s"), b.String(":1.4");
        if (!message.Signature.empty())
            field(8, "g"), b.Signature(message.Signature);
    });
    out.Align(8);
    return out.Out + body.Out;
}

std::optional<TDBusMessage> Parse(const std::string& bytes)
{
    return ParseDBusMessage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TMessage GetAllReply(std::vector<TProperty> properties)
{
    TMessage message;
    message.Body = [properties](TBytes& b) { Properties(b, properties); };
    return message;
}

TMessage Changed(const std::string& interface, std::vector<TProperty> properties)
{
    TMessage message;
    message.Type = dtSignal;
    message.ReplySerial = 0;
    message.Path = "/org/a11y/bus";
    message.Interface = "org.freedesktop.DBus.Properties";
    message.Member = "PropertiesChanged";
    message.Signature = "sa{sv}as";
    message.Body = [interface, properties](TBytes& b) {
        b.String(interface);
        Properties(b, properties);
        b.Array(4, [](TBytes& names) { names.String("Other"); });
    };
    return message;
}

// Two characters, IsEnabled then ScreenReaderEnabled: "1", "0", or "-" when not told. A status
// with only IsEnabled true gives "1-", and no status gives "none".
std::string Told(const std::optional<TA11yStatus>& status)
{
    if (!status)
        return "none";
    auto one = [](const std::optional<bool>& value) { return value ? (*value ? "1" : "0") : "-"; };
    return std::string(one(status->Enabled)) + one(status->ScreenReader);
}

TEST(DBusWire, ACallReadsBackAsItWasMade)
{
    const std::string bytes = MarshalCall({3, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
        "GetAll", {"org.a11y.Status"}});
    const auto length = DBusMessageLength(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, bytes.size());
    const auto message = Parse(bytes);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Type, dtMethodCall);
    EXPECT_EQ(message->Serial, 3u);
    EXPECT_EQ(message->Path, "/org/a11y/bus");
    EXPECT_EQ(message->Interface, "org.freedesktop.DBus.Properties");
    EXPECT_EQ(message->Member, "GetAll");
    EXPECT_EQ(message->Signature, "s");
    // Byte 2 holds the flags, and 0x2 is the flag that stops the bus from starting a service for
    // the call.
    EXPECT_EQ(bytes[2], 0x2) << "no auto-start";
    // The body is one string: a 4-byte length, 15 characters and a nul, 20 bytes in all.
    EXPECT_EQ(message->Body.size(), 4 + std::string("org.a11y.Status").size() + 1);
}

TEST(DBusWire, TheSwitchIsReadFromRepliesAndSignalsOfEitherByteOrder)
{
    // A value whose variant is an array of integers, which the reader must step over to reach the
    // next entry.
    const std::function<void(TBytes&)> nested = [](TBytes& b) { b.Signature("ai").Array(4, [](TBytes& a) { a.Uint32(5); }); };
    struct TCase {
        const char* What;
        TMessage Message;
        std::string Expected;
    } cases[] = {
        {"both", GetAllReply({{"IsEnabled", "b", Boolean(1)}, {"ScreenReaderEnabled", "b", Boolean(0)}}), "10"},
        {"others passed over", GetAllReply({{"Version", "s", [](TBytes& b) { b.String("2"); }},
                                   {"Nested", "v", nested}, {"ScreenReaderEnabled", "b", Boolean(1)}}),
            "-1"},
        {"a property of another type", GetAllReply({{"IsEnabled", "u", Boolean(1)}}), "--"},
        {"empty", GetAllReply({}), "--"},
        {"changed", Changed("org.a11y.Status", {{"IsEnabled", "b", Boolean(0)}}), "0-"},
        {"another interface's change", Changed("org.a11y.Other", {{"IsEnabled", "b", Boolean(1)}}), "none"},
    };
    for (const TCase& c : cases) {
        for (const bool big : {false, true}) {
            // Each case is a copy, so the big-endian pass starts from the same message.
            TMessage message = c.Message;
            message.Big = big;
            const auto parsed = Parse(Marshal(message));
            ASSERT_TRUE(parsed) << c.What << (big ? " big-endian" : "");
            EXPECT_EQ(Told(ReadA11yStatus(*parsed)), c.Expected) << c.What << (big ? " big-endian" : "");
        }
    }
}

TMessage PortalReply(const std::function<void(TBytes&)>& value)
{
    TMessage message;
    // The body is one variant.
    message.Signature = "v";
    message.Body = value;
    return message;
}

TMessage SettingChanged(const std::string& interface, const std::string& key, const std::function<void(TBytes&)>& value)
{
    TMessage message;
    message.Type = dtSignal;
    message.ReplySerial = 0;
    message.Path = "/org/freedesktop/portal/desktop";
    message.Interface = interface;
    message.Member = "SettingChanged";
    message.Signature = "ssv";
    // The body is namespace, key, then a variant with the value.
    message.Body = [key, value](TBytes& b) {
        b.String("org.freedesktop.appearance").String(key);
        value(b);
    };
    return message;
}

std::string Told(const std::optional<TPortalSetting>& setting)
{
    if (!setting)
        return "none";
    // The namespace and key are empty for replies, hence the expected "  1". "-" means the value
    // was not a readable number.
    return setting->Namespace + " " + setting->Key + " " + (setting->Value ? std::to_string(*setting->Value) : "-");
}

TEST(DBusWire, PortalSettingsAreReadFromRepliesAndSignalsOfEitherByteOrder)
{
    auto number = [](const char* type, std::uint32_t value) {
        // A variant of the given type holding 4 bytes. For "i" the same bytes are read as a signed
        // value.
        return [type, value](TBytes& b) { b.Signature(type).Uint32(value); };
    };
    // A variant whose value is another variant holding a uint32.
    auto wrapped = [](std::uint32_t value) { return [value](TBytes& b) { b.Signature("v").Signature("u").Uint32(value); }; };
    struct TCase {
        const char* What;
        TMessage Message;
        std::string Expected;
    } cases[] = {
        {"Read's value in a second variant", PortalReply(wrapped(1)), "  1"},
        {"ReadOne's value", PortalReply(number("u", 0)), "  0"},
        {"a signed value", PortalReply(number("i", 2)), "  2"},
        {"a value of another type", PortalReply([](TBytes& b) { b.Signature("s").String("1"); }), "  -"},
        {"a change", SettingChanged("org.freedesktop.portal.Settings", "contrast", number("u", 1)),
            "org.freedesktop.appearance contrast 1"},
        {"a change in a second variant", SettingChanged("org.freedesktop.portal.Settings", "reduced-motion", wrapped(0)),
            "org.freedesktop.appearance reduced-motion 0"},
        {"another interface's signal", SettingChanged("org.example.Settings", "contrast", number("u", 1)), "none"},
        {"a reply of another signature", GetAllReply({}), "none"},
    };
    for (const TCase& c : cases) {
        for (const bool big : {false, true}) {
            TMessage message = c.Message;
            message.Big = big;
            const auto parsed = Parse(Marshal(message));
            ASSERT_TRUE(parsed) << c.What << (big ? " big-endian" : "");
            EXPECT_EQ(Told(ReadPortalSetting(*parsed)), c.Expected) << c.What << (big ? " big-endian" : "");
        }
    }
}

// Each case spoils a good reply in one way; the reader must refuse it.
TEST(DBusWire, MalformedMessagesAreRefused)
{
    const TMessage good = GetAllReply({{"IsEnabled", "b", Boolean(1)}});
    const std::string bytes = Marshal(good);
    ASSERT_TRUE(Parse(bytes));
    // The body: the array's length, padding, then "IsEnabled" at 12, its end at 21, the variant.
    const size_t bodyAt = bytes.size() - 32;
    auto with = [&](size_t at, char value) {
        std::string spoilt = bytes;
        // A copy with one byte changed, so each case spoils only one thing.
        spoilt[at] = value;
        return spoilt;
    };
    auto message = [](std::function<void(TMessage&)> change) {
        // A fresh good message for each change, marshalled afresh so lengths and padding stay
        // consistent.
        TMessage m = GetAllReply({{"IsEnabled", "b", Boolean(1)}});
        change(m);
        return Marshal(m);
    };
    struct TCase {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"byte order", with(0, 'x')},
        {"type", with(1, 9)},
        {"version", with(3, 2)},
        {"truncated", bytes.substr(0, bytes.size() - 1)},
        {"nothing", ""},
        {"trailing byte", bytes + '\0'},
        {"padding not zero", with(bodyAt + 4 + 4 - 1, 1)},
        {"string without its end", with(bodyAt + 8 + 4 + 9, 'x')},
        {"boolean of 2", message([](TMessage& m) { m.Body = [](TBytes& b) { Properties(b, {{"IsEnabled", "b", Boolean(2)}}); }; })},
        {"serial 0", message([](TMessage& m) { m.Serial = 0; })},
        {"reply without reply serial", message([](TMessage& m) { m.ReplySerial = 0; })},
        {"signal without member", message([](TMessage& m) { m.Type = dtSignal; m.Path = "/a"; m.Interface = "a.b"; })},
        {"body longer than its signature", message([](TMessage& m) { m.Signature = ""; })},
        {"signature of no type", message([](TMessage& m) { m.Signature = "a{sv"; })},
        {"array longer than the body", message([](TMessage& m) { m.Body = [](TBytes& b) { b.Uint32(64).Uint32(0); }; })},
        {"variant of two types", message([](TMessage& m) {
             m.Body = [](TBytes& b) { Properties(b, {{"IsEnabled", "bb", [](TBytes& v) { v.Uint32(1).Uint32(1); }}}); };
         })},
        {"variants nested without end", message([](TMessage& m) {
             m.Body = [](TBytes& b) {
                 Properties(b, {{"Deep", "v", [](TBytes& v) {
                                    for (int i = 0; i < 200; ++i)
                                        v.Signature("v");
                                    v.Signature("b").Uint32(1);
                                }}});
             };
         })},
        {"reply serial as a string", [] {
             TBytes b;
             // Built by hand because Marshal always writes the reply serial as "u". The body is
             // empty and the serial is 1.
             b.Byte('l').Byte(dtMethodReturn).Byte(0).Byte(1).Uint32(0).Uint32(1);
             b.Array(8, [](TBytes& f) { f.Byte(5).Signature("s").String("3"); });
             return b.Align(8).Out;
         }()},
    };
    for (const TCase& c : cases)
        EXPECT_FALSE(Parse(c.Bytes)) << c.What;
}

TEST(DBusWire, TheLengthIsKnownFromTheFixedPart)
{
    const std::string bytes = Marshal(GetAllReply({{"IsEnabled", "b", Boolean(1)}}));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Fifteen bytes are not enough to know the length, which is told as 0. Sixteen bytes hold the
    // 12-byte fixed header and the header array's length, enough to know the whole length.
    EXPECT_EQ(DBusMessageLength(data, 15), std::optional<size_t>(0));
    EXPECT_EQ(DBusMessageLength(data, 16), std::optional<size_t>(bytes.size()));
    std::string huge = bytes;
    TBytes length;
    // Little-endian, as the marshalled message is, so the reader sees kMaxDBusMessage as the body
    // length.
    length.Uint32(kMaxDBusMessage);
    huge.replace(4, 4, length.Out);
    // The reader refuses this body length instead of reporting a length to wait for.
    EXPECT_FALSE(DBusMessageLength(reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()));
}

}
