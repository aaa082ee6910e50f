/*
 * Builds a message box form from a text, a caption and MB_ flag bits, which pick the buttons, the
 * default button, the icon and whether it stays on top. The constructor adds an optional painted
 * icon, a word-wrapping label and the buttons, then LayOut sizes everything from the measured
 * text. Execute runs the form modally and turns its answer into a button's id. Esc, the close box
 * and the buttons' access letters all end in a button's Click.
 */
#include "vcl/forms/MessageDialog.h"

#include "vcl/controls/Button.h"
#include "vcl/controls/Hotkey.h"
#include "vcl/controls/Label.h"
#include "vcl/core/Strings.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

// Sizes in pixels for the 8-point message font at 96 dpi.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextToButtons = 16;
// Room beside the caption for the frame's close box, so that the caption is never cut.
constexpr int kCaptionExtra = 40;

// One button: its caption, where & marks the access letter, its component name, and the id it
// gives as modal result.
struct TButtonKind {
    const char* Caption;
    const char* Name;
    int Id;
};

constexpr TButtonKind kOk{"OK", "OK", IDOK};
constexpr TButtonKind kCancel{"Cancel", "Cancel", IDCANCEL};
constexpr TButtonKind kAbort{"&Abort", "Abort", IDABORT};
constexpr TButtonKind kRetry{"&Retry", "Retry", IDRETRY};
constexpr TButtonKind kIgnore{"&Ignore", "Ignore", IDIGNORE};
constexpr TButtonKind kYes{"&Yes", "Yes", IDYES};
constexpr TButtonKind kNo{"&No", "No", IDNO};

// Only the type bits count; MB_OK or an unknown type gives OK alone. The order is the
// left-to-right and tab order.
std::vector<TButtonKind> ButtonsOf(unsigned flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
    }
}

// No icon bits give mtNone, for which no icon control is made.
TMsgDlgType IconOf(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtNone;
    }
}

// The 32 x 32 picture of a message box, drawn with the canvas in the classic
// colours: a round sign with a grey shadow, or the warning triangle.
class TMessageIcon : public TGraphicControl {
public:
    TMessageIcon(TComponent* owner, TMsgDlgType type)
        : TGraphicControl(owner)
        , FType(type)
    {
        SetBounds(0, 0, kIconSize, kIconSize);
    }
    VCL_CLASS_NAME(TMessageIcon)

protected:
    // The background is filled first; mtNone leaves it blank.
    void Paint() override
    {
        TCanvas& canvas = Canvas();
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(ClientRect());
        switch (FType) {
        case mtWarning: PaintWarning(canvas); break;
        case mtError: PaintError(canvas); break;
        case mtInformation: PaintInformation(canvas); break;
        case mtConfirmation: PaintQuestion(canvas); break;
        case mtNone: break;
        }
    }

private:
    // A grey disc three pixels down and right, with no outline, lies under the face disc, leaving
    // a shadow crescent at the bottom right.
    static void PaintSign(TCanvas& canvas, TColor face, TColor edge)
    {
        canvas.Pen.Style = psClear;
        canvas.Brush.Color = clGray;
        canvas.Ellipse(3, 3, 32, 32);
        canvas.Pen.Style = psSolid;
        canvas.Pen.Color = edge;
        canvas.Brush.Color = face;
        canvas.Ellipse(0, 0, 29, 29);
    }

    // Each row of the triangle is a span; the outline is the outer pixel of
    // each span and the bottom rows, so that the slanted sides stay one pixel wide.
    static void PaintWarning(TCanvas& canvas)
    {
        constexpr int apex = 15;
        constexpr int rows = 30;
        for (int y = 0; y < rows; ++y) {
            // The half-width grows from 0 at row 0, a one-pixel apex, to 15 at row 29, whose span
            // is 0–30.
            int half = y * 15 / (rows - 1);
            canvas.Brush.Color = clBlack;
            canvas.FillRect({apex - half, y, apex + half + 1, y + 1});
            // Yellow fills rows 2 to 28 one pixel inside each black span; the black last row is
            // the base.
            if (y >= 2 && y < rows - 1 && half >= 2) {
                canvas.Brush.Color = clYellow;
                canvas.FillRect({apex - half + 1, y, apex + half, y + 1});
            }
        }
        canvas.Brush.Color = clBlack;
        // The mark's bar on rows 10–20 and its dot on rows 23–25, three pixels wide, on the centre
        // column.
        canvas.FillRect({apex - 1, 10, apex + 2, 21});
        canvas.FillRect({apex - 1, 23, apex + 2, 26});
    }

    static void PaintError(TCanvas& canvas)
    {
        PaintSign(canvas, clRed, clMaroon);
        canvas.Pen.Color = clWhite;
        canvas.Pen.Width = 3;
        canvas.MoveTo(9, 9);
        canvas.LineTo(20, 20);
        canvas.MoveTo(19, 9);
        canvas.LineTo(8, 20);
        // Restores the one-pixel pen for later drawing on this canvas.
        canvas.Pen.Width = 1;
    }

    static void PaintInformation(TCanvas& canvas)
    {
        PaintSign(canvas, clBlue, clNavy);
        canvas.Pen.Style = psClear;
        canvas.Brush.Color = clWhite;
        canvas.Ellipse(12, 5, 18, 11);
        // Under the round dot: the stem, a serif at its top left and a foot at its base.
        canvas.FillRect({13, 12, 17, 23});
        canvas.FillRect({11, 12, 13, 14});
        canvas.FillRect({11, 22, 19, 24});
    }

    static void PaintQuestion(TCanvas& canvas)
    {
        PaintSign(canvas, clBlue, clNavy);
        canvas.Font.SetHeight(-26);
        canvas.Font.SetStyle(fsBold);
        canvas.Font.SetColor(clWhite);
        canvas.Brush.Style = bsClear;
        // Centred on the face disc, not on the 32-pixel area with the shadow.
        TRect r{0, 0, 29, 29};
        canvas.DrawText("?", r, tfCenter | tfVerticalCenter | tfSingleLine | tfNoPrefix);
    }

    TMsgDlgType FType;
};

// A box opened while any stay-on-top form is visible is made stay-on-top too, so that it does not
// fall behind it.
bool StayOnTopFormShowing()
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->Visible() && form->FormStyle() == fsStayOnTop)
            return true;
    }
    return false;
}

}

TMessageDialog::TMessageDialog(TComponent* owner, const std::string& text, const std::string& caption, unsigned flags)
    : TCustomForm(owner)
    , FIconType(IconOf(flags))
{
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    // Key preview lets KeyDown see letters before the focused button does.
    SetKeyPreview(true);
    SetCaption(caption);
    if ((flags & MB_TOPMOST) || StayOnTopFormShowing())
        SetFormStyle(fsStayOnTop);
    if (FIconType != mtNone) {
        FIcon = new TMessageIcon(this, FIconType);
        FIcon->SetName("Image");
        FIcon->SetParent(this);
    }
    FMessage = new TLabel(this);
    FMessage->SetName("Message");
    // An & in the text is shown as typed.
    FMessage->SetShowAccelChar(false);
    FMessage->SetWordWrap(true);
    FMessage->SetParent(this);
    CreateButtons(flags);
    LayOut(text, caption);
}

void TMessageDialog::CreateButtons(unsigned flags)
{
    std::vector<TButtonKind> kinds = ButtonsOf(flags);
    for (const TButtonKind& kind : kinds) {
        auto* button = new TButton(this);
        button->SetName(kind.Name);
        button->SetCaption(kind.Caption);
        button->SetModalResult(kind.Id);
        // Each button's tab order is the count before it joins, so tabbing runs left to right.
        button->SetTabOrder(ButtonCount());
        button->SetParent(this);
        FButtons.push_back(button);
    }
    // With only OK, Esc and the close box answer OK.
    FCancelButton = kinds.size() == 1 ? FButtons.front() : ButtonFor(IDCANCEL);
    if (FCancelButton)
        FCancelButton->SetCancel(true);
    // The default bits shifted down give a zero-based index: MB_YESNO with index 1 defaults to No;
    // an index past the buttons falls back to the first. The default button starts focused.
    size_t index = (flags & MB_DEFMASK) >> 8;
    TButton* byDefault = FButtons.at(index < FButtons.size() ? index : 0);
    byDefault->SetDefault(true);
    SetActiveControl(byDefault);
}

void TMessageDialog::LayOut(const std::string& text, const std::string& caption)
{
    TCanvas measure;
    measure.Font.Assign(Font());
    int textLeft = FIcon ? kMargin + kIconSize + kIconGap : kMargin;
    // Lines are at most three fifths of the screen wide, minus margins, but never narrower than a
    // button: screen 1280 with an icon gives 768 - 58 - 12 = 698.
    int maxText = std::max(Screen->Width() * 3 / 5 - textLeft - kMargin, kButtonWidth);
    TStringList lines;
    lines.SetText(text);
    int widest = 0;
    for (const std::string& line : lines.Items())
        widest = std::max(widest, measure.TextWidth(line));
    // The label grows downwards to the wrapped text's height.
    FMessage->SetBounds(textLeft, kMargin, std::min(widest, maxText), 0);
    FMessage->SetCaption(text);
    int blockHeight = FMessage->Height();
    if (FIcon) {
        FIcon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
        // A text lower than the icon stands centred beside it.
        if (blockHeight < kIconSize)
            FMessage->SetTop(kMargin + (kIconSize - blockHeight) / 2);
        blockHeight = std::max(blockHeight, kIconSize);
    }
    int count = ButtonCount();
    // Three buttons span 3 × 75 + 2 × 6 = 237 pixels.
    int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    measure.Font.SetStyle(fsBold);
    // The widest of the label's right edge plus margin, the button row plus margins, and the bold
    // caption plus room for the close box.
    int clientWidth = std::max({FMessage->Left() + FMessage->Width() + kMargin, buttonsWidth + 2 * kMargin,
        measure.TextWidth(caption) + kCaptionExtra});
    int buttonsTop = kMargin + blockHeight + kTextToButtons;
    // The button row is centred under the text.
    int left = (clientWidth - buttonsWidth) / 2;
    for (TButton* button : FButtons) {
        button->SetBounds(left, buttonsTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kButtonGap;
    }
    SetClientSize(clientWidth, buttonsTop + kButtonHeight + kMargin);
}

int TMessageDialog::Execute()
{
    // A result that no button carries becomes the cancel button's id, or IDCANCEL when there is
    // none.
    int result = ShowModal();
    if (!ButtonFor(result))
        result = FCancelButton ? FCancelButton->ModalResult() : IDCANCEL;
    return result;
}

TRect TMessageDialog::IconRect() const { return FIcon ? FIcon->BoundsRect() : TRect{}; }

TButton* TMessageDialog::ButtonFor(int id) const
{
    for (TButton* button : FButtons) {
        if (button->ModalResult() == id)
            return button;
    }
    return nullptr;
}

void TMessageDialog::HandleEvent(const TEvent& event)
{
    // A box under another box takes no input: the form ignores its close box too.
    if (event.Type == TEventType::CloseRequest && CanFocus()) {
        // Without a cancel button the close box does nothing, so such a box ends only through a
        // button.
        if (FCancelButton)
            FCancelButton->Click();
        return;
    }
    TCustomForm::HandleEvent(event);
}

void TMessageDialog::KeyDown(unsigned& key, TShiftState shift)
{
    if (!(shift & ssCtrl) && key >= 'A' && key <= 'Z') {
        for (TButton* button : FButtons) {
            // An enabled button whose caption's hotkey letter, uppercased, equals the key is
            // clicked; the key is cleared so that nothing else handles it.
            if (static_cast<unsigned>(std::toupper(HotkeyLetter(button->Caption()))) == key && button->Enabled()) {
                key = 0;
                button->Click();
                return;
            }
        }
    }
    TCustomForm::KeyDown(key, shift);
}

}
