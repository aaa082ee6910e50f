#pragma once

#include "vcl/core/Messages.h"

namespace vcl {

// How long a blinking caret stays shown, then hidden, in milliseconds, as
// the desktop asks; 0 (the default) keeps every caret steady.
int GetCaretBlinkTime();
void SetCaretBlinkTime(int ms);

// The caret of one text control: shown whenever it was just placed, then
// hidden and shown in turn by a timer of the control's window while the
// control has the focus and carets blink.
class TCaretBlink {
public:
    static constexpr unsigned kTimer = 0xCA;

    bool Shown() const { return FShown; }
    // Shows the caret and starts blinking it again (or keeps it steady); called
    // when the control gains the focus, the caret moves or the blink time changed.
    void Restart(HWND window);
    // Ends the blinking when the control loses the focus.
    void Stop(HWND window);
    // The timer's tick: the caret turns hidden or shown.
    void Toggle() { FShown = !FShown; }

private:
    bool FShown = true;
};

}
