/*
 * Builds the technical-support window in code. It holds a memo with the text and a centred Close
 * button. The form is then fitted to them once, and both are anchored for later resizing.
 */
#include "support/TechForm.h"

#include "support/SupportWindowParts.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"

using namespace vcl;

TTechForm::TTechForm(TComponent* owner, const std::string& text, TNotifyEvent closeClick)
    : TForm(owner)
{
    SetName("TechForm");
    SetCaption("Technical Support");
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);

    TechMemo = AddTextMemo(this, "TechMemo");
    TechMemo->SetText(text);
    CloseButton = AddCloseButton(this, 165, std::move(closeClick));

    // Switching AutoSize on and straight off sizes the form to its controls once. After that the
    // anchors, not AutoSize, govern resizing.
    SetAutoSize(true);
    SetAutoSize(false);
    TechMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    // Centres the button in the fitted client area: a client 321 wide puts its left at (321 - 73)
    // / 2 = 124.
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
    CloseButton->SetAnchors(akBottom);
}
