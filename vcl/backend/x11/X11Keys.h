#pragma once

#include <X11/X.h>
#undef None

namespace vcl::backend {

// The classic virtual-key number of an X key symbol; 0 for keys we do not know.
unsigned VirtualKeyOf(KeySym symbol);

// Our modifier flags (TKeyModifier) from an X event's state.
unsigned ModifiersOf(unsigned state);

}
