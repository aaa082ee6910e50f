#include "support/PCIForm.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"

using namespace vcl;

TPCIForm::TPCIForm(TComponent* owner, const std::string& cardName, TNotifyEvent closeClick)
    : TForm(owner)
{
    SetName("PCIForm");
    SetCaption(cardName + " Cards installed");
    SetFormStyle(fsStayOnTop);
    SetPosition(poDefaultPosOnly);
    SetVisible(true);

    PCIMemo = new TMemo(this);
    PCIMemo->SetName("PCIMemo");
    PCIMemo->SetBounds(8, 8, 305, 89);
    PCIMemo->Font().SetName("Tahoma");
    PCIMemo->Font().SetSize(10);
    PCIMemo->Font().SetStyle(fsBold);
    PCIMemo->SetReadOnly(true);
    PCIMemo->SetScrollBars(ssVertical);
    PCIMemo->SetParent(this);

    CloseButton = new TButton(this);
    CloseButton->SetName("CloseButton");
    // Centred on the window's first outer width and not again after the fit,
    // so the button ends up one pixel left of the centre.
    CloseButton->SetBounds((Width() - 73) / 2, 105, 73, 25);
    CloseButton->SetCancel(true);
    CloseButton->SetCaption("Close");
    CloseButton->SetTabOrder(0);
    CloseButton->OnClick = std::move(closeClick);
    CloseButton->SetParent(this);

    SetAutoSize(true);
    SetAutoSize(false);
    PCIMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetAnchors(akBottom);
}
