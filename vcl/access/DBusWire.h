#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vcl::access {

// The little of the D-Bus wire format the accessibility switch needs: method
// calls with string arguments out; whole messages in, read from the bus,
// which is outside input, so every read is bounds-checked and anything
// malformed is refused. Messages of either byte order are read.

enum TDBusType : std::uint8_t { dtMethodCall = 1, dtMethodReturn = 2, dtError = 3, dtSignal = 4 };

// A method call's header; its arguments are strings.
struct TDBusCall {
    std::uint32_t Serial = 0;
    std::string Destination;
    std::string Path;
    std::string Interface;
    std::string Member;
    std::vector<std::string> Arguments;
};

// The call, marshalled little-endian, with no auto-start: a service that is
// not running is not started for it.
std::string MarshalCall(const TDBusCall& call);

// The length of the message data starts with, once its fixed part is there:
// 0 while fewer than 16 bytes are, empty when the fixed part is malformed or
// tells a message longer than kMaxDBusMessage.
inline constexpr std::size_t kMaxDBusMessage = 1 << 20;
std::optional<std::size_t> DBusMessageLength(const std::uint8_t* data, std::size_t size);

struct TDBusMessage {
    TDBusType Type = dtMethodCall;
    bool BigEndian = false;
    std::uint32_t Serial = 0;
    std::uint32_t ReplySerial = 0;
    std::string Path;
    std::string Interface;
    std::string Member;
    std::string ErrorName;
    // The unique name of the connection that sent it, as the bus stamps it.
    std::string Sender;
    std::string Signature;
    std::vector<std::uint8_t> Body;
};

// Reads exactly one whole message; empty when it is malformed, its body
// included (the body must match its signature to the last byte).
std::optional<TDBusMessage> ParseDBusMessage(const std::uint8_t* data, std::size_t size);

// The arguments of a message whose body is strings only (as GetNameOwner's
// reply or NameOwnerChanged); empty for any other body.
std::optional<std::vector<std::string>> ReadStrings(const TDBusMessage& message);

// The desktop's accessibility switch as a message tells it; a property not
// told is empty.
struct TA11yStatus {
    std::optional<bool> Enabled;
    std::optional<bool> ScreenReader;
};

// The switch in a reply to Properties.GetAll (a{sv}) or in a
// PropertiesChanged signal for org.a11y.Status (sa{sv}as); empty for any
// other message. Properties of other names or types are passed over.
std::optional<TA11yStatus> ReadA11yStatus(const TDBusMessage& message);

// A value of the settings portal (org.freedesktop.portal.Settings): in a
// SettingChanged signal (ssv) with its namespace and key, or in the reply to
// Read (v, holding the value in a second variant) or ReadOne (v) with
// neither, the caller knowing what it asked. Value is set when the value is
// an unsigned or signed 32-bit number, as the appearance settings are.
struct TPortalSetting {
    std::string Namespace;
    std::string Key;
    std::optional<std::uint32_t> Value;
};
std::optional<TPortalSetting> ReadPortalSetting(const TDBusMessage& message);

}
