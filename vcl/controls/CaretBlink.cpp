/*
 * Holds one blink time shared by all carets, where zero or a negative value means a steady caret.
 * Restart and Stop both reset the caret to shown before they set or kill the window's timer.
 */
#include "vcl/controls/CaretBlink.h"

#include "vcl/loop/MessageLoop.h"

namespace vcl {

namespace {

int gBlinkMs = 0;

}

int GetCaretBlinkTime() { return gBlinkMs; }

void SetCaretBlinkTime(int ms) { gBlinkMs = ms > 0 ? ms : 0; }

void TCaretBlink::Restart(HWND window)
{
    FShown = true;
    if (gBlinkMs > 0)
        SetTimer(window, kTimer, static_cast<unsigned>(gBlinkMs));
    else
        KillTimer(window, kTimer);
}

void TCaretBlink::Stop(HWND window)
{
    FShown = true;
    KillTimer(window, kTimer);
}

}
