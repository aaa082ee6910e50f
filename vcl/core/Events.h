/*
 * Declares the callback types that controls raise and the enums passed with them: close actions,
 * mouse buttons and shift-state flags.
 */
#pragma once

#include <functional>

namespace vcl {

class TObject;

// Events are raised only when assigned.
using TNotifyEvent = std::function<void(TObject* sender)>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Each flag is its own bit, so a state combines them with bitwise or: ssShift | ssLeft is 9.
enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    // With WM_LBUTTONDOWN: the press is the third of a triple click.
    ssTriple = 64,
};
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, unsigned& key, TShiftState shift)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

}
