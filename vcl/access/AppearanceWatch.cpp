/*
 * Follows the portal's contrast and reduced-motion settings on the session bus and passes them to
 * a callback from the message loop. The constructor connects, subscribes to SettingChanged, sends
 * two Reads with fixed serials, and adds the connection to the backend's wait. Received runs
 * inside that wait, records the values in FTold and posts WM_USER. WndProc then takes FTold,
 * clears it and calls the callback. Without a session bus or a connection, the object stays idle
 * and has no window.
 */
#include "vcl/access/AppearanceWatch.h"

#include "vcl/loop/MessageLoop.h"

#include <cstdlib>

namespace vcl::access {

namespace {

// Distinct serials let a Read reply be told apart by its ReplySerial.
enum TSerial : std::uint32_t { srAddMatch = 2, srContrast = 3, srReducedMotion = 4 };

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kChangedRule = "type='signal',interface='org.freedesktop.portal.Settings',"
                                     "member='SettingChanged',path='/org/freedesktop/portal/desktop',"
                                     "arg0='org.freedesktop.appearance'";

}

TAppearanceWatch::TAppearanceWatch(std::function<void(const backend::TPortalAppearance&)> changed)
    : FChanged(std::move(changed))
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return;
    FBus = std::make_unique<TBusConnection>(bus, [this](const TDBusMessage& message) { Received(message); });
    if (!FBus->Connected()) {
        FBus.reset();
        return;
    }
    // The window is allocated only once connected, which is why the destructor checks FWindow.
    FWindow = AllocateHWnd([this](TMessage& message) { WndProc(message); });
    // Subscribing before reading loses no change in between.
    FBus->Call({srAddMatch, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch",
        {kChangedRule}});
    FBus->Call({srContrast, kPortal, kPortalPath, kSettings, "Read", {kAppearance, "contrast"}});
    FBus->Call({srReducedMotion, kPortal, kPortalPath, kSettings, "Read", {kAppearance, "reduced-motion"}});
    backend::AddWaitSource(FBus.get());
}

TAppearanceWatch::~TAppearanceWatch()
{
    if (FBus)
        backend::RemoveWaitSource(FBus.get());
    if (FWindow)
        DeallocateHWnd(FWindow);
}

// A portal without the key answers Read with an error, which leaves the value unknown.
void TAppearanceWatch::Received(const TDBusMessage& message)
{
    const std::optional<TPortalSetting> setting = ReadPortalSetting(message);
    if (!setting || !setting->Value)
        return;
    std::string key = setting->Key;
    // A Read reply carries no key, so the key is recovered from the reply serial; any other
    // serial, including the AddMatch reply, gives "" and returns below.
    if (message.Type == dtMethodReturn)
        key = message.ReplySerial == srContrast ? "contrast" : message.ReplySerial == srReducedMotion ? "reduced-motion" : "";
    else if (setting->Namespace != kAppearance)
        return;
    // Only the value 1 counts as on; 0 or 2 gives false.
    const bool on = *setting->Value == 1;
    if (key == "contrast")
        FTold.HighContrast = on;
    else if (key == "reduced-motion")
        FTold.ReducedMotion = on;
    else
        return;
    // Posting keeps the callback out of the backend's wait.
    PostMessage(FWindow, WM_USER, 0, 0);
}

void TAppearanceWatch::WndProc(TMessage& message)
{
    if (message.Msg != WM_USER) {
        message.Result = DefWindowProc(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    const backend::TPortalAppearance told = FTold;
    // Clearing FTold lets the next batch start fresh; the callback runs only when at least one
    // value is true.
    FTold = {};
    if ((told.HighContrast || told.ReducedMotion) && FChanged)
        FChanged(told);
}

}
