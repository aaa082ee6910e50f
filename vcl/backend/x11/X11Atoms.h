#pragma once

#include <X11/Xlib.h>

#include <array>

// Xlib's None would rename the None of our enumerations; its value is plain 0.
#undef None

namespace vcl::backend {

// The atoms the backend speaks, interned in one round trip when the display opens.
enum TAtom : unsigned {
    aWM_PROTOCOLS,
    aWM_DELETE_WINDOW,
    aWM_STATE,
    aUTF8_STRING,
    a_NET_SUPPORTING_WM_CHECK,
    a_NET_WM_NAME,
    a_NET_WM_PID,
    a_NET_WM_ICON,
    a_NET_WM_PING,
    a_NET_WM_USER_TIME,
    a_NET_WM_WINDOW_TYPE,
    a_NET_WM_WINDOW_TYPE_NORMAL,
    a_NET_WM_WINDOW_TYPE_UTILITY,
    a_NET_WM_WINDOW_TYPE_DIALOG,
    a_NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
    a_NET_WM_STATE,
    a_NET_WM_STATE_MAXIMIZED_VERT,
    a_NET_WM_STATE_MAXIMIZED_HORZ,
    a_NET_WM_STATE_HIDDEN,
    a_NET_ACTIVE_WINDOW,
    a_NET_FRAME_EXTENTS,
    a_NET_REQUEST_FRAME_EXTENTS,
    a_NET_WORKAREA,
    a_NET_CURRENT_DESKTOP,
    a_MOTIF_WM_HINTS,
    aAtomCount,
};

using TAtoms = std::array<Atom, aAtomCount>;

// Interns every atom of TAtom; false when the server did not answer.
bool InternAtoms(Display* display, TAtoms& atoms);

}
