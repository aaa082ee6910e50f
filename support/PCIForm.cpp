#include "support/PCIForm.h"

#include "support/SupportWindowParts.h"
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

    PCIMemo = AddTextMemo(this, "PCIMemo");
    PCIMemo->Font().SetName("Tahoma");
    PCIMemo->Font().SetSize(10);
    PCIMemo->Font().SetStyle(fsBold);
    // Centred on the window's first outer width and not again after the fit,
    // so the button ends up one pixel left of the centre.
    CloseButton = AddCloseButton(this, (Width() - 73) / 2, std::move(closeClick));

    SetAutoSize(true);
    SetAutoSize(false);
    PCIMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetAnchors(akBottom);
}
