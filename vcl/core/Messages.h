#pragma once

#include <cstdint>

namespace vcl {

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HWND = std::intptr_t;

struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline int LoWord(WPARAM v) { return static_cast<int>(v & 0xFFFF); }
inline int HiWord(WPARAM v) { return static_cast<int>((v >> 16) & 0xFFFF); }
inline LPARAM MakeLParam(int lo, int hi) { return static_cast<LPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)); }

// Window messages the library and the program exchange. The numbers are the
// classic desktop ones, so that a message posted as a plain number means the same.
enum : unsigned {
    WM_NULL = 0x0000,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_CANCELMODE = 0x001F,
    WM_QUIT = 0x0012,
    WM_QUERYNEWPALETTE = 0x030F,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020A,
    WM_USER = 0x0400,
    CM_BASE = 0xB000,
    CM_ACTIVATE = CM_BASE + 0,
    CM_DEACTIVATE = CM_BASE + 1,
    CM_ENABLEDCHANGED = CM_BASE + 11,
    CM_FONTCHANGED = CM_BASE + 17,
    CM_VISIBLECHANGED = CM_BASE + 22,
    CM_MOUSEENTER = 0xB013,
    CM_MOUSELEAVE = 0xB014,
    CM_TEXTCHANGED = CM_BASE + 18,
    // Sent to every control of a form when Enter or Esc was not used by the
    // focused control; a default or cancel button answers it.
    CM_DIALOGKEY = CM_BASE + 5,
    // Sent to every control of every form after the desktop's look (the
    // palette's contrast, the caret's blink) changed; the form repaints after it.
    CM_SYSCOLORCHANGE = CM_BASE + 25,
};

// Activation states carried in the low word of WM_ACTIVATE's WParam.
enum : int { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

}
