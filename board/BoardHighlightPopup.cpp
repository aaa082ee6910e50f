/*
 * Builds a circle's popup window. It moves the circle's radio panel, if there is one, into a new
 * TPopupForm and sizes the window around it. It then places the window relative to the board image
 * and lays out a status bar, Previous/Next/Done buttons and a read-only memo from the bottom edge
 * up. Finally it keeps the window on the screen and shows it. Closing routes to PopupClose, the
 * buttons route to StepMenu through PreviousClick/NextClick and to DoneClick, and each new popup
 * starts unpinned.
 */
#include "board/BoardHighlight.h"

#include "board/BoardImage.h"
#include "board/PopupForm.h"
#include "board/RadioPanel.h"
#include "vcl/controls/Button.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/StatusBar.h"
#include "vcl/forms/Screen.h"

#include <algorithm>

using namespace vcl;

void TBoardHighlight::BuildPopup()
{
    FPopup = new TPopupForm(this, this);
    TPopupForm* popup = FPopup;
    popup->SetAutoScroll(false);
    popup->SetBorderStyle(bsSizeToolWin);
    popup->SetFormStyle(fsStayOnTop);
    FPinned = false;

    using namespace PopupLayout;
    int memoHeight = MemoHeight;
    int panelLeft = 0;
    int panelTop = 0;
    // The panel's main-window position is saved before it moves to 0,0, because the placement
    // below needs it. The client area is the panel's width by the panel's height plus the memo and
    // BelowPanel.
    if (FRadioPanel) {
        memoHeight = FRadioPanel->MemoHeight();
        popup->OnActivate = FRadioPanel->OnActivate;
        popup->OnDeactivate = FRadioPanel->OnDeactivate;
        panelLeft = FRadioPanel->Left();
        panelTop = FRadioPanel->Top();
        FRadioPanel->SetLeft(0);
        FRadioPanel->SetTop(0);
        FRadioPanel->SetVisible(true);
        popup->SetClientWidth(FRadioPanel->Width());
        popup->SetClientHeight(FRadioPanel->Height() + memoHeight + BelowPanel);
        FRadioPanel->SetParent(popup);
        // The final anchors are applied only after reparenting, and InPopup is set last. From then
        // on, SetFinalAnchors on the panel takes effect immediately.
        FRadioPanel->SetAnchors(FRadioPanel->FinalAnchors());
        FRadioPanel->SetInPopup(true);
    } else {
        popup->SetWidth(PlainWidth);
        popup->SetHeight(PlainHeight);
    }
    popup->SetCaption(FPlainTitle);
    popup->SetWidth(std::max(MinWidth, popup->Width()));
    popup->SetHeight(std::max(MinHeight, popup->Height()));
    // The enlarged size becomes the minimum, so the user cannot shrink the window below its built
    // layout.
    popup->Constraints().SetMinWidth(popup->Width());
    popup->Constraints().SetMinHeight(popup->Height());
    // The tag carries the highlight type's enumerator value.
    popup->SetTag(static_cast<int>(FHighlightType));
    popup->SetPosition(poDesigned);

    // The panel's place in the main window, moved as far as the board image
    // has moved since its first paint; without a panel, under the board image.
    int dx = 0;
    int dy = 0;
    if (Parent() && Parent()->ClassNameIs("TBoardImage")) {
        if (auto* image = dynamic_cast<TBoardImage*>(Parent())) {
            // Example: the panel was designed at left 40 and the image at left 100, and the image
            // now sits at 300. Then dx = 100 - 40 = 60, and the popup's left is 300 - 60 = 240,
            // which is 40 moved by 200.
            dx = image->DesignLeft() - panelLeft;
            dy = image->DesignTop() - panelTop;
        }
    }
    if (!FRadioPanel) {
        dx = 0;
        // A negative dy puts the popup's top BelowBoard under the board image's bottom edge.
        dy = -((Parent() ? Parent()->Height() : 0) + BelowBoard);
    }
    popup->SetLeft((Parent() ? Parent()->Left() : 0) - dx);
    popup->SetTop((Parent() ? Parent()->Top() : 0) - dy);
    popup->OnClose = [this](TObject* sender, TCloseAction& action) { PopupClose(sender, action); };

    // The client size is read after the minimums are applied. The status bar fills the bottom
    // StatusHeight, the buttons sit just above it, and the memo sits above the buttons.
    const int clientWidth = popup->ClientWidth();
    const int clientHeight = popup->ClientHeight();
    auto* status = new TStatusBar(popup);
    popup->PopupStatus = status;
    status->SetName("PopupStatus");
    status->SetAlign(alNone);
    status->SetBounds(0, clientHeight - StatusHeight, clientWidth, StatusHeight);
    status->SetParent(popup);
    status->SetAnchors(akLeft | akRight | akBottom);
    status->Panels().Add()->SetBevel(pbNone);

    struct TButtonSpec {
        const char* Caption;
        const char* Name;
        int Left;
        TAnchors Anchors;
        void (TBoardHighlight::*Handler)(TObject*);
    };
    const int buttonTop = clientHeight - StatusHeight - ButtonHeight;
    const TButtonSpec buttons[] = {
        {"Previous", "PreviousButton", Margin, akLeft | akBottom, &TBoardHighlight::PreviousClick},
        {"Next", "NextButton", (clientWidth - ButtonWidth) / 2, akBottom, &TBoardHighlight::NextClick},
        {"Done", "DoneButton", clientWidth - Margin - ButtonWidth, akRight | akBottom, &TBoardHighlight::DoneClick},
    };
    TButton* done = nullptr;
    for (const TButtonSpec& spec : buttons) {
        auto* button = new TButton(popup);
        button->SetCaption(spec.Caption);
        button->SetName(spec.Name);
        auto handler = spec.Handler;
        // The member pointer is copied into the lambda, so each button calls its own spec's
        // handler after the loop ends.
        button->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
        button->SetBounds(spec.Left, buttonTop, ButtonWidth, ButtonHeight);
        button->SetParent(popup);
        button->SetAnchors(spec.Anchors);
        // The Done button is the last spec, so it is what remains here. It takes the focus when
        // there is no panel.
        done = button;
    }

    auto* memo = new TMemo(popup);
    memo->SetName("StatusMemo");
    memo->SetBounds(Margin, buttonTop - Margin - memoHeight, clientWidth - 2 * Margin, memoHeight);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->Clear();
    memo->SetParent(popup);
    // Anchored on all four sides, so the memo absorbs any resizing of the window.
    memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    if (FRadioPanel)
        memo->Lines().Assign(FRadioPanel->Lines());

    // Keep the popup on the screen.
    if (popup->Left() < 0)
        popup->SetLeft(0);
    else if (popup->Left() + popup->Width() > vcl::Screen->Width())
        popup->SetLeft(vcl::Screen->Width() - popup->Width());
    // The vertical clamp works like the horizontal one. A window taller than the screen ends up
    // with a negative top.
    if (popup->Top() < 0)
        popup->SetTop(0);
    else if (popup->Top() + popup->Height() > vcl::Screen->Height())
        popup->SetTop(vcl::Screen->Height() - popup->Height());

    // Focus is set after Show, because the window must exist to take it.
    popup->Show();
    if (FRadioPanel)
        popup->FocusControl(FRadioPanel);
    else
        popup->FocusControl(done);
}
