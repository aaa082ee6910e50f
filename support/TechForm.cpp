#include "support/TechForm.h"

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

    TechMemo = new TMemo(this);
    TechMemo->SetName("TechMemo");
    TechMemo->SetBounds(8, 8, 305, 89);
    TechMemo->SetReadOnly(true);
    TechMemo->SetScrollBars(ssVertical);
    TechMemo->SetParent(this);
    TechMemo->SetText(text);

    CloseButton = new TButton(this);
    CloseButton->SetName("CloseButton");
    CloseButton->SetBounds(165, 105, 73, 25);
    CloseButton->SetCancel(true);
    CloseButton->SetCaption("Close");
    CloseButton->SetTabOrder(0);
    CloseButton->OnClick = std::move(closeClick);
    CloseButton->SetParent(this);

    SetAutoSize(true);
    SetAutoSize(false);
    TechMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
    CloseButton->SetAnchors(akBottom);
}
