#pragma once

#include "vcl/core/InputEvent.h"

#include <X11/Xlib.h>
#undef None

#include <string>

namespace vcl::backend {

// The symbol that names a key for access keys and shortcuts: its first level
// in the keyboard group the key was typed in or, when that group gives a key
// we do not know (a Cyrillic letter, say), in the first group that gives one.
KeySym NamingSymbol(Display* display, unsigned keycode, unsigned state);

// The character a key symbol types; 0 for none. Latin-1's symbols are its
// code points and the Unicode symbols carry theirs (a surrogate is none); the
// others (the keypad, the older national sets) go to libxkbcommon's table,
// loaded at the first such symbol.
char32_t KeysymCharacter(KeySym symbol);

// The text a key press types, as UTF-8; empty for keys that type no
// character or a control character.
std::string TypedText(XKeyEvent& key);

// A key event as assistive technology is offered it: the symbol the event
// types, its code, state and time, and as its name the graphic character it
// types or else the symbol's name, as GTK gives key events to ATK.
TKeyStroke StrokeOf(XKeyEvent& key);

// The classic virtual-key number of an X key symbol; 0 for keys we do not know.
unsigned VirtualKeyOf(KeySym symbol);

// Our modifier flags (TKeyModifier) from an X event's state.
unsigned ModifiersOf(unsigned state);

}
