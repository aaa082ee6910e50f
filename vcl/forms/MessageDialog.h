#pragma once

#include "vcl/core/InputEvent.h"
#include "vcl/forms/Form.h"

#include <string>
#include <vector>

namespace vcl {

class TButton;
class TLabel;

// The picture at the left of a message box.
enum TMsgDlgType { mtNone, mtError, mtConfirmation, mtWarning, mtInformation };

// The form behind TApplication::MessageBox, laid out from the MessageBox
// flags: an icon (MB_ICON...), the text wrapped to at most three fifths of the
// screen's width, and a centred row of buttons (MB_OK ... MB_RETRYCANCEL) of
// which MB_DEFBUTTON1/2/3 picks the default one, focused so that Enter
// presses it. Esc and the close box answer as the cancel button does: a box
// with only OK answers IDOK, and one with no cancel button (Yes/No,
// Abort/Retry/Ignore) ignores both, as the platform disables its close box.
// The access letter of a button ("&Yes") presses it. The box opens centred
// on the screen, in front and active, which is all MB_SETFOREGROUND asks.
// MB_TOPMOST keeps it above every window; so does a stay-on-top window
// showing when it opens, so that the box is never hidden behind a window it
// disables.
class TMessageDialog : public TCustomForm {
public:
    TMessageDialog(TComponent* owner, const std::string& text, const std::string& caption, unsigned flags);
    VCL_CLASS_NAME(TMessageDialog)

    // Shows the box modally and returns the ID of the button that answered;
    // ended any other way (the program ends), the cancel button's ID, or
    // IDCANCEL when there is none.
    int Execute();

    TMsgDlgType IconType() const { return FIconType; }
    // The icon's place in the client area; empty without an icon.
    TRect IconRect() const;
    TLabel* Message() const { return FMessage; }
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TButton* Buttons(int index) const { return FButtons.at(static_cast<size_t>(index)); }
    // The button that answers id (IDOK, IDRETRY…), or nullptr.
    TButton* ButtonFor(int id) const;

    // Called by the message loop for each event of the box's window; the
    // close box answers as Esc does, the rest goes to the form.
    void HandleEvent(const TEvent& event) override;

    // An alert to assistive technology, which reads its text out when it opens.
    TAccessRole AccessRole() const override { return arAlert; }

protected:
    // Previews every key for the buttons' access letters.
    void KeyDown(unsigned& key, TShiftState shift) override;

private:
    void CreateButtons(unsigned flags);
    void LayOut(const std::string& text, const std::string& caption);

    TMsgDlgType FIconType = mtNone;
    TControl* FIcon = nullptr;
    TLabel* FMessage = nullptr;
    std::vector<TButton*> FButtons;
    TButton* FCancelButton = nullptr;
};

}
