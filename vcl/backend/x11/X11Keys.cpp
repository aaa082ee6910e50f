/*
 * Turns X key symbols and events into the program's key terms: characters, UTF-8 text, classic
 * virtual-key numbers, modifier flags and key records for assistive technology. KeysymCharacter is
 * the one symbol-to-character conversion, used by both TypedText and StrokeOf. NamingSymbol uses
 * VirtualKeyOf to pick a group, since a non-zero result there means a known key. libxkbcommon is
 * loaded only when a symbol falls outside the two ranges KeysymCharacter maps itself, and it is
 * then kept for the life of the process.
 */
#include "vcl/backend/Backend.h"
#include "vcl/backend/x11/X11Keys.h"
#include "vcl/core/LoadedLibrary.h"
#include "vcl/core/TextEncoding.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

namespace vcl::backend {

char32_t KeysymCharacter(KeySym symbol)
{
    // Printable ASCII and the upper Latin-1 half map to themselves; 0x00-0x1F and 0x7F-0x9F fall
    // through to the later steps.
    if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
        return static_cast<char32_t>(symbol);
    // A Unicode symbol is its code point plus 0x1000000, so 0x10020AC gives 0x20AC; symbols
    // 0x1000000 to 0x10000FF are not taken here and go on to the library.
    if (symbol >= 0x1000100 && symbol <= 0x110FFFF) {
        const auto character = static_cast<char32_t>(symbol - 0x1000000);
        // A surrogate is no character.
        return character >= 0xD800 && character <= 0xDFFF ? 0 : character;
    }
    // Both statics are set up once, on the first call that gets this far; if the library or its
    // function is missing, toUtf32 is null and every such symbol gives 0.
    static const TLoadedLibrary library("libxkbcommon.so.0");
    static const auto toUtf32 = library.Function<decltype(&xkb_keysym_to_utf32)>("xkb_keysym_to_utf32");
    return toUtf32 ? toUtf32(static_cast<xkb_keysym_t>(symbol)) : 0;
}

KeySym NamingSymbol(Display* display, unsigned keycode, unsigned state)
{
    const auto code = static_cast<KeyCode>(keycode);
    // Keys with fewer groups than the active one (Escape, the function keys)
    // repeat their first group in the others, as XKB wraps groups.
    KeySym symbol = XkbKeycodeToKeysym(display, code, XkbGroupForCoreState(state), 0);
    if (symbol == NoSymbol)
        symbol = XkbKeycodeToKeysym(display, code, 0, 0);
    // If no group gives a known key, the active group's symbol (or group 0's, when the active one
    // had none) is returned unchanged.
    if (VirtualKeyOf(symbol) != 0)
        return symbol;
    // The loop starts again at group 0, so the active group and group 0 are looked at twice, which
    // changes nothing.
    for (int group = 0; group < XkbNumKbdGroups; ++group) {
        const KeySym other = XkbKeycodeToKeysym(display, code, group, 0);
        if (VirtualKeyOf(other) != 0)
            return other;
    }
    return symbol;
}

std::string TypedText(XKeyEvent& key)
{
    // XLookupString applies the group, Shift, Caps Lock and Num Lock; its
    // own bytes are Latin-1 only, so the symbol is converted here.
    char bytes[8] = {};
    KeySym typed = 0;
    // Only the symbol is used; the Latin-1 bytes are ignored.
    XLookupString(&key, bytes, sizeof bytes, &typed, nullptr);
    const char32_t character = KeysymCharacter(typed);
    // A 0 from KeysymCharacter (no character) also ends here, so such keys type empty text.
    if (character < 0x20 || character == 0x7F)
        return {};
    std::string utf8;
    AppendUtf8(utf8, character);
    return utf8;
}

TKeyStroke StrokeOf(XKeyEvent& key)
{
    TKeyStroke stroke;
    stroke.Press = key.type == KeyPress;
    char bytes[8] = {};
    KeySym typed = 0;
    XLookupString(&key, bytes, sizeof bytes, &typed, nullptr);
    stroke.Symbol = static_cast<unsigned>(typed);
    stroke.Code = key.keycode;
    stroke.State = key.state;
    stroke.Time = static_cast<std::uint32_t>(key.time);
    const char32_t character = KeysymCharacter(typed);
    // Unlike TypedText, space is excluded too, so it is named by its symbol name ("space"), as are
    // control characters, DEL and 0x80-0x9F; if XKeysymToString gives null, Name stays empty.
    if (character > 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
        AppendUtf8(stroke.Name, character);
    } else if (const char* name = XKeysymToString(typed)) {
        stroke.Name = name;
    }
    return stroke;
}

unsigned VirtualKeyOf(KeySym symbol)
{
    // Either case gives the upper-case letter, so XK_q and XK_Q both give 'Q'.
    if (symbol >= XK_a && symbol <= XK_z)
        return static_cast<unsigned>('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z)
        return static_cast<unsigned>('A' + (symbol - XK_A));
    if (symbol >= XK_0 && symbol <= XK_9)
        return static_cast<unsigned>('0' + (symbol - XK_0));
    // Only F1 to F12 are mapped; F13 and above fall to the default 0.
    if (symbol >= XK_F1 && symbol <= XK_F12)
        return VK_F1 + static_cast<unsigned>(symbol - XK_F1);
    // Keypad digits count up from 0x60, so XK_KP_5 gives 0x65.
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
        return 0x60 + static_cast<unsigned>(symbol - XK_KP_0);
    switch (symbol) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    // Shift+Tab arrives as ISO_Left_Tab and still counts as Tab.
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Pause: return 0x13;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior:
    // The keypad's navigation symbols (with Num Lock off) share the main keys' numbers.
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_Num_Lock: return 0x90;
    case XK_Scroll_Lock: return 0x91;
    case XK_Menu: return 0x5D;
    // The punctuation keys of a US keyboard, by their classic OEM numbers.
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    // NamingSymbol treats this 0 as "unknown key" and goes on to the next group.
    default: return 0;
    }
}

unsigned ModifiersOf(unsigned state)
{
    // Only Shift, Mod1 (taken as Alt) and Control are carried over; Lock and Mod2 to Mod5 are
    // dropped.
    unsigned result = 0;
    if (state & ShiftMask)
        result |= kmShift;
    if (state & Mod1Mask)
        result |= kmAlt;
    if (state & ControlMask)
        result |= kmCtrl;
    return result;
}

}
