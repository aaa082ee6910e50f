/*
 * Builds controls shared by the support windows. Each one is owned by form and parented to it,
 * with fixed bounds, and the caller keeps the returned pointer.
 */
#include "support/SupportWindowParts.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"
#include "vcl/forms/Form.h"

using namespace vcl;

TMemo* AddTextMemo(TForm* form, const std::string& name)
{
    auto* memo = new TMemo(form);
    memo->SetName(name);
    memo->SetBounds(8, 8, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(form);
    return memo;
}

TButton* AddCloseButton(TForm* form, int left, TNotifyEvent onClick)
{
    auto* button = new TButton(form);
    button->SetName("CloseButton");
    // The top at 105 sits under the memo, which ends at 8 + 89 = 97.
    button->SetBounds(left, 105, 73, 25);
    button->SetCancel(true);
    button->SetCaption("Close");
    button->SetTabOrder(0);
    button->OnClick = std::move(onClick);
    button->SetParent(form);
    return button;
}
