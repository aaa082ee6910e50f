#include "vcl/backend/Backend.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Screen.h"

#include <algorithm>

namespace vcl {

void TScreen::FollowScreenChange()
{
    for (TCustomForm* form : FForms)
        form->FollowScreenChange();
}

void TScreen::FollowSettingsChange()
{
    for (TCustomForm* form : FForms)
        form->FollowScaleChange();
    ApplyXSettingsLook(backend::Backend().DesktopSettings().Published);
}

void TCustomForm::FollowScaleChange()
{
    const TScale scale = backend::CurrentScale();
    if (FWindow == NoWindow || scale == FWindowScale)
        return;
    FWindowScale = scale;
    PassMinSizeToWindow();
    // A maximized window goes on covering the work area (a request for another size would
    // restore it); only its logical size changes.
    if (FWindowState != wsMaximized || !Visible()) {
        // The client rectangle as it was, within the frame's widths at the old scale.
        const TRect client{Left() + FSizedWith.Left, Top() + FSizedWith.Top, Left() + Width() - FSizedWith.Right,
            Top() + Height() - FSizedWith.Bottom};
        SyncFromBackend(client);
        // Set again: kept within the screen's new logical size, and given to the window at the new scale.
        SetBounds(Left(), Top(), Width(), Height());
    }
    FollowScreenChange();
    UpdateSurfaceSize();
}

void TCustomForm::FollowScreenChange()
{
    if (!Visible() || FWindow == NoWindow)
        return;
    if (FWindowState == wsMaximized) {
        backend::Backend().Maximize(FWindow);
        SyncFromBackend(backend::Backend().ClientRect(FWindow));
        return;
    }
    // The frame's corner moves as little as brings the window inside the work
    // area; one larger than the work area keeps its top-left corner in it.
    const TRect work = Screen->WorkAreaRect();
    const int left = std::max(work.Left, std::min(Left(), work.Right - Width()));
    const int top = std::max(work.Top, std::min(Top(), work.Bottom - Height()));
    if (left != Left() || top != Top())
        SetBounds(left, top, Width(), Height());
}

}
