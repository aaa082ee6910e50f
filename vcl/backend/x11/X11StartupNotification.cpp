/*
 * Takes the launch id from the environment when built, writes it once as _NET_STARTUP_ID on the
 * first window passed to Tag, and on the first Complete sends a quoted "remove" message for it to
 * the root. Complete clears the id, so every later Tag or Complete call does nothing.
 */
#include "vcl/backend/x11/X11StartupNotification.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vcl::backend {

namespace {

// A value of a message, quoted, with quotes and backslashes escaped.
std::string Quoted(const std::string& value)
{
    std::string quoted = "\"";
    for (char c : value) {
        // For example, a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}

TX11StartupNotification::TX11StartupNotification()
{
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID"))
        FId = id;
    // The value is copied into FId before unsetenv, which may free the string getenv returned.
    unsetenv("DESKTOP_STARTUP_ID");
}

void TX11StartupNotification::Tag(Display* display, Window window)
{
    if (FId.empty() || FTagged)
        return;
    FTagged = true;
    XChangeProperty(display, window, XInternAtom(display, "_NET_STARTUP_ID", False),
        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(FId.data()), static_cast<int>(FId.size()));
}

void TX11StartupNotification::Complete(Display* display, Window root, Window window)
{
    if (FId.empty())
        return;
    // The message goes to the root in pieces of 20 bytes, the first typed
    // _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO; its terminating
    // zero byte ends it.
    const std::string message = "remove: ID=" + Quoted(FId);
    FId.clear();
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // The length counts the terminating zero: a 45-character message gives 46 bytes, sent as
    // pieces at offsets 0, 20 and 40, the last with 6 bytes.
    const std::size_t length = message.size() + 1;
    for (std::size_t sent = 0; sent < length; sent += 20) {
        // Zero-initialised, so a short last piece is padded with zero bytes.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = sent == 0 ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, message.c_str() + sent, std::min<std::size_t>(20, length - sent));
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    XFlush(display);
}

}
