#include "vcl/backend/Backend.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Screen.h"

#include <algorithm>

namespace vcl {

void TScreen::FollowScreenChange()
{
    for (TCustomForm* form : FForms)
        form->FollowScreenChange();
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
