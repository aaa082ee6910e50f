/*
 * Interns all the backend's X atoms in one request, filling a TAtoms array indexed by TAtom.
 */
#include "vcl/backend/x11/X11Atoms.h"

namespace vcl::backend {

bool InternAtoms(Display* display, TAtoms& atoms)
{
    // In the order of TAtom.
    static const char* const names[aAtomCount] = {
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "WM_STATE",
        "UTF8_STRING",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_NAME",
        "_NET_WM_PID",
        "_NET_WM_ICON",
        "_NET_WM_PING",
        "_NET_WM_USER_TIME",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_UTILITY",
        "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
        "_NET_WM_STATE",
        "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_WM_STATE_MAXIMIZED_HORZ",
        "_NET_WM_STATE_HIDDEN",
        "_NET_ACTIVE_WINDOW",
        "_NET_FRAME_EXTENTS",
        "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_WORKAREA",
        "_NET_CURRENT_DESKTOP",
        "_MOTIF_WM_HINTS",
    };
    // XInternAtoms fills atoms in the order of names, so the list must match TAtom entry for
    // entry; with only_if_exists False, missing atoms are created, and a zero status is reported
    // as false.
    return XInternAtoms(display, const_cast<char**>(names), aAtomCount, False, atoms.data()) != 0;
}

}
