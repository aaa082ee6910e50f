#pragma once

namespace vcl {

// Key codes: the classic virtual-key numbers, so that VK_ constants match.
enum TKey : unsigned {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
    VK_F10 = 0x79,
    // Letters and digits are their upper-case ASCII codes ('A' .. 'Z', '0' .. '9').
};

// The modifier keys held with a key or mouse event.
enum TKeyModifier : unsigned { kmShift = 1, kmAlt = 2, kmCtrl = 4 };

}
