/*
 * Converts SDL's keycodes, modifier state and mouse buttons into the library's virtual-key
 * numbers, kmShift/kmAlt/kmCtrl flags and button indices. The event translation calls these for
 * each SDL key, mouse or wheel event it turns into a library event; a 0 from VirtualKeyOf or a -1
 * from ButtonOf makes it drop that event.
 */
#include "vcl/backend/sdl/SdlInput.h"

#include "vcl/backend/Backend.h"

namespace vcl::backend {

// SDL numbers letters, digits, F1–F12 and keypad 1–9 in unbroken runs, so an offset into the run
// gives the result: SDLK_c is SDLK_a + 2 and yields 'C', uppercase whether or not Shift is held.
unsigned VirtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<unsigned>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<unsigned>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<unsigned>(key - SDLK_F1);
    // Keypad 1–9 take consecutive numbers from 0x61, so SDLK_KP_3 gives 0x63; keypad 0 lies
    // outside this run in SDL's order and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 0x61 + static_cast<unsigned>(key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    // Left and right keys share one number, so a handler cannot tell which side was pressed.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_KP_0:
        return 0x60;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_PERIOD:
        return 0x6E;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    case SDLK_NUMLOCKCLEAR:
        return 0x90;
    case SDLK_SCROLLLOCK:
        return 0x91;
    case SDLK_APPLICATION:
        return 0x5D;
    // The punctuation keys of a US keyboard, by their classic OEM numbers.
    case SDLK_SEMICOLON:
        return 0xBA;
    case SDLK_EQUALS:
        return 0xBB;
    case SDLK_COMMA:
        return 0xBC;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_SLASH:
        return 0xBF;
    case SDLK_BACKQUOTE:
        return 0xC0;
    case SDLK_LEFTBRACKET:
        return 0xDB;
    case SDLK_BACKSLASH:
        return 0xDC;
    case SDLK_RIGHTBRACKET:
        return 0xDD;
    case SDLK_QUOTE:
        return 0xDE;
    // Any unlisted key yields 0.
    default:
        return 0;
    }
}

unsigned ModifiersOf(Uint16 sdlModifiers)
{
    // KMOD_SHIFT, KMOD_ALT and KMOD_CTRL each cover both sides; every other SDL modifier (Mode,
    // GUI, the locks) is dropped.
    unsigned result = 0;
    if (sdlModifiers & KMOD_SHIFT)
        result |= kmShift;
    if (sdlModifiers & KMOD_ALT)
        result |= kmAlt;
    if (sdlModifiers & KMOD_CTRL)
        result |= kmCtrl;
    return result;
}

int ButtonOf(Uint8 sdlButton)
{
    // Side buttons such as X1 and X2 yield -1.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

}
