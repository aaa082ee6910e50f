/*
 * Fits a TSupportForm to its visible controls. It takes their bounding box and shifts the
 * unaligned ones so the box starts at the client origin. It then returns the form size whose
 * client area equals that box.
 */
#include "support/SupportForm.h"

#include <algorithm>
#include <climits>

using namespace vcl;

bool TSupportForm::CanAutoSize(int& newWidth, int& newHeight)
{
    // Starting with the box inside out lets the first visible control set all four edges.
    TRect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible())
            continue;
        extent.Left = std::min(extent.Left, control->Left());
        extent.Top = std::min(extent.Top, control->Top());
        extent.Right = std::max(extent.Right, control->Left() + control->Width());
        extent.Bottom = std::max(extent.Bottom, control->Top() + control->Height());
    }
    // Left still at INT_MAX means no control is visible; the sizes are left as they came.
    if (extent.Left == INT_MAX)
        return true;
    // Aligned controls are placed by their alignment, not moved here.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Visible() && control->Align() == alNone)
            control->SetBounds(control->Left() - extent.Left, control->Top() - extent.Top, control->Width(), control->Height());
    }
    // Width minus ClientWidth is the frame. With a 305 × 89 control at (8, 8) and a 73 × 25 one at
    // (165, 105), the extent runs from 8 to 313 across and 8 to 130 down: 305 × 122 plus the
    // frame.
    newWidth = Width() - ClientWidth() + extent.Width();
    newHeight = Height() - ClientHeight() + extent.Height();
    return true;
}
