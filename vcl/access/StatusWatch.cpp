/*
 * Follows the session bus's accessibility switch with a hand-built D-Bus client. The constructor
 * queues match rules, asks who owns org.a11y.Bus and reads org.a11y.Status. Handle then sorts each
 * incoming message by the serial it replies to, or by what kind of signal it is. Owner changes go
 * through OwnerChanged, which rereads the status or turns the switch off. Status replies and the
 * owner's signals go through Apply, which calls switched only when the combined value flips.
 * Nothing moves until the caller serves Prepare and Dispatch in its wait.
 */
#include "vcl/access/StatusWatch.h"

#include "vcl/core/StartupTrace.h"

namespace vcl::access {

namespace {

constexpr const char* kDBus = "org.freedesktop.DBus";
constexpr const char* kDBusPath = "/org/freedesktop/DBus";
constexpr const char* kA11yBus = "org.a11y.Bus";
constexpr const char* kA11yPath = "/org/a11y/bus";

// The rule does not limit the sender, so Handle itself believes only signals whose sender is
// FOwner.
constexpr const char* kStatusRule = "type='signal',interface='org.freedesktop.DBus.Properties',"
                                    "member='PropertiesChanged',path='/org/a11y/bus',arg0='org.a11y.Status'";
constexpr const char* kOwnerRule = "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                                   "member='NameOwnerChanged',arg0='org.a11y.Bus'";

}

// Everything is sent at once: Hello, the subscriptions, the owner's name and
// the read. Subscribing before reading loses no change in between.
TStatusWatch::TStatusWatch(const std::string& address, std::function<void(bool on)> switched,
    std::function<void(const std::string& address)> addressed, std::function<void()> lost)
    : FBus(
        address, [this](const TDBusMessage& message) { Handle(message); },
        [this] {
            if (FLost)
                FLost();
        }),
      FSwitched(std::move(switched)),
      FAddressed(std::move(addressed)),
      FLost(std::move(lost))
{
    Call(kDBus, kDBusPath, kDBus, "AddMatch", {kStatusRule});
    Call(kDBus, kDBusPath, kDBus, "AddMatch", {kOwnerRule});
    // The serial is kept so that this reply alone sets FOwner, which gates status signals and the
    // address request.
    FOwnerSerial = Call(kDBus, kDBusPath, kDBus, "GetNameOwner", {kA11yBus});
    ReadStatus();
}

std::uint32_t TStatusWatch::Call(const char* destination, const char* path, const char* interface, const char* member,
    std::vector<std::string> arguments)
{
    // Serials start just past the connection's Hello serial and increase by one per call, so each
    // reply can be matched to its question.
    const std::uint32_t serial = FNextSerial++;
    FBus.Call({serial, destination, path, interface, member, std::move(arguments)});
    return serial;
}

void TStatusWatch::Prepare(std::vector<backend::TWaitFd>& fds, int& timeoutMs) { FBus.Prepare(fds, timeoutMs); }

void TStatusWatch::Dispatch(const std::vector<backend::TWaitFd>& fds) { FBus.Dispatch(fds); }

void TStatusWatch::AskBusAddress()
{
    FAddressWanted = true;
    // With no owner yet only FAddressWanted is set; the owner reply or OwnerChanged asks later.
    if (!FOwner.empty())
        FAddressSerial = Call(kA11yBus, kA11yPath, kA11yBus, "GetAddress");
}

void TStatusWatch::ReadStatus()
{
    FStatusSerial = Call(kA11yBus, kA11yPath, "org.freedesktop.DBus.Properties", "GetAll", {"org.a11y.Status"});
}

// org.a11y.Bus's absence (an error for the reads) leaves the switch off
// while changes are still followed.
void TStatusWatch::Handle(const TDBusMessage& message)
{
    // Errors count as replies, so a failed owner lookup still resets FOwner and a failed status
    // read is still traced.
    const bool reply = message.Type == dtMethodReturn || message.Type == dtError;
    if (reply && message.ReplySerial == FOwnerSerial) {
        const auto owner = ReadStrings(message);
        // The first read went to this owner already.
        FOwner = message.Type == dtMethodReturn && owner && owner->size() == 1 ? owner->front() : "";
        if (FAddressWanted)
            AskBusAddress();
        return;
    }
    if (reply && message.ReplySerial == FStatusSerial)
        TraceStartup("accessibility switch read");
    if (message.Type == dtMethodReturn && message.ReplySerial == FAddressSerial) {
        const auto address = ReadStrings(message);
        // An empty or malformed address, or no addressed callback, keeps FAddressWanted set, so a
        // later owner is asked again.
        if (address && address->size() == 1 && !address->front().empty() && FAddressed) {
            FAddressWanted = false;
            FAddressed(address->front());
        }
        return;
    }
    // Only the bus itself tells who owns a name.
    if (message.Type == dtSignal && message.Sender == kDBus && message.Member == "NameOwnerChanged"
        && message.Interface == kDBus) {
        const auto names = ReadStrings(message);
        // The arguments are name, old owner and new owner; the new owner is empty when the name is
        // released.
        if (names && names->size() == 3 && (*names)[0] == kA11yBus)
            OwnerChanged((*names)[2]);
        return;
    }
    // The status reply is trusted by its serial; a signal is trusted only from the current owner
    // on the bus path.
    const bool status = (message.Type == dtMethodReturn && message.ReplySerial == FStatusSerial)
        || (message.Type == dtSignal && message.Path == kA11yPath && !FOwner.empty() && message.Sender == FOwner);
    if (!status)
        return;
    if (const std::optional<TA11yStatus> told = ReadA11yStatus(message))
        Apply(*told);
}

void TStatusWatch::OwnerChanged(const std::string& owner)
{
    // A repeated report of the same owner neither rereads nor asks again.
    if (owner == FOwner)
        return;
    FOwner = owner;
    if (FOwner.empty()) {
        // Both false forces the switch off, so switched(false) fires once if it was on.
        Apply({false, false});
        return;
    }
    ReadStatus();
    if (FAddressWanted)
        AskBusAddress();
}

void TStatusWatch::Apply(const TA11yStatus& told)
{
    // A property the message leaves out keeps its last value. Example: IsEnabled false, then a
    // change carrying only ScreenReaderEnabled=true gives on=true.
    FEnabled = told.Enabled.value_or(FEnabled);
    FScreenReader = told.ScreenReader.value_or(FScreenReader);
    const bool on = FEnabled || FScreenReader;
    if (on == FOn)
        return;
    FOn = on;
    if (FSwitched)
        FSwitched(on);
}

}
