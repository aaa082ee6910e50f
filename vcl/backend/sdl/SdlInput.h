#pragma once

#include <SDL.h>

namespace vcl::backend {

// Classic virtual-key number of an SDL key, 0 for keys the library has no name for.
unsigned VirtualKeyOf(SDL_Keycode key);
// kmShift / kmAlt / kmCtrl of an SDL modifier state.
unsigned ModifiersOf(Uint16 sdlModifiers);
// 0 left, 1 right, 2 middle; -1 for the extra buttons, which the library ignores.
int ButtonOf(Uint8 sdlButton);

}
