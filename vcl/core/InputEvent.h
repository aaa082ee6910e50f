#pragma once

#include "vcl/core/Types.h"

#include <cstdint>
#include <string>

namespace vcl {

// A top-level window as the backend names it; input events say which one they are for.
using WindowId = int;
constexpr WindowId NoWindow = 0;

enum class TEventType {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text, // text typed, UTF-8
    CloseRequest, // the frame's close box or the window manager asked to close
    Activated, // the window became the active one (by click: ByClick true)
    Deactivated,
    Moved, // the window manager moved the window: ClientRect holds the new client rectangle
    Resized, // the window manager resized the window: ClientRect holds the new client rectangle
    Exposed, // the window must be presented again whole
    ScreenChanged, // the screen's size or work area changed (Window is NoWindow)
    Quit, // the display is going away
};

// One input event from the backend, routed by the message loop to the window it is for.
struct TEvent {
    TEventType Type = TEventType::None;
    WindowId Window = NoWindow;
    // Mouse events: position relative to the window's client area, and on the screen.
    TPoint Pos;
    TPoint ScreenPos;
    int Button = 0; // 0 left, 1 right, 2 middle
    int Clicks = 1;
    int WheelDelta = 0; // positive away from the user, in notches
    unsigned Key = 0; // a TKey, or an upper-case letter or digit
    unsigned Modifiers = 0; // TKeyModifier flags
    std::string Text;
    bool ByClick = false;
    TRect ClientRect;
};

// A key as the platform reports it, offered to assistive technology before
// the program sees it (screen readers take their own commands this way).
struct TKeyStroke {
    bool Press = true;
    // The platform's key symbol (an X keysym), hardware key code and modifier state.
    unsigned Symbol = 0;
    unsigned Code = 0;
    unsigned State = 0;
    // The event's time in milliseconds, on the platform's clock.
    std::uint32_t Time = 0;
    // The character the key types, or else the symbol's name ("Insert", "Return").
    std::string Name;
};

}
