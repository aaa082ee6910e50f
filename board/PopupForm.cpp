/*
 * A popup form that reports activation changes to its highlight circle and, when CloseOnLeave is
 * set, closes itself once the cursor leaves its outer rectangle.
 */
#include "board/PopupForm.h"

#include "board/BoardHighlight.h"
#include "vcl/controls/Memo.h"
#include "vcl/forms/Application.h"

using namespace vcl;

TPopupForm::TPopupForm(TComponent* owner, TBoardHighlight* highlight)
    : TForm(owner)
    , FHighlight(highlight)
{
}

void TPopupForm::WndProc(TMessage& message)
{
    if (message.Msg == WM_ACTIVATE) {
        // Handled here alone: the activation events still come through their own path.
        FHighlight->SetPopupActive(LoWord(message.WParam) != WA_INACTIVE);
        message.Result = 0;
        return;
    }
    if (message.Msg == CM_MOUSELEAVE) {
        TPoint p;
        GetCursorPos(p);
        // The cursor is converted to window-relative coordinates. Leave messages that arrive while
        // it is still within the window do not close it.
        bool inside = Bounds(0, 0, Width(), Height()).Contains({p.X - Left(), p.Y - Top()});
        if (inside || !FCloseOnLeave) {
            TForm::WndProc(message);
            return;
        }
        Close();
        return;
    }
    TForm::WndProc(message);
}

std::string TPopupForm::AccessDescription() const
{
    const auto* memo = dynamic_cast<const TMemo*>(FindComponent("StatusMemo"));
    return memo ? memo->AccessText() : std::string();
}
