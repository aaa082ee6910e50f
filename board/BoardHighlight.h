#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/Menus.h"
#include "vcl/core/Liveness.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

enum THighlightType { htOptions, htSettings, htCalibration };

class TPopupForm;
class TRadioPanel;

// A highlight circle: a soft coloured ring over one part of the card on the
// board image. Its three looks (idle, lit, focus) are built once, at the first
// paint, from the photograph beneath it. The mouse lights its whole group
// (same board image, Title and HighlightType) and opens the group's popup;
// each group lists itself in the board image's menu.
class TBoardHighlight : public vcl::TGraphicControl {
public:
    explicit TBoardHighlight(vcl::TComponent* owner);
    ~TBoardHighlight() override;
    VCL_CLASS_NAME(TBoardHighlight)

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value);
    const std::string& PlainTitle() const { return FPlainTitle; }
    const std::string& IdentTitle() const { return FIdentTitle; }

    vcl::TColor RingColor() const { return FRingColor; }
    float IdleStrength() const { return FIdleStrength; }
    float LitStrength() const { return FLitStrength; }
    float FocusStrength() const { return FFocusStrength; }
    bool Hover() const { return FHover; }
    bool PopupActive() const { return FPopupActive; }
    bool FirstPaintDone() const { return FFirstPaintDone; }
    const vcl::TBitmap& IdleBitmap() const { return *FIdleBitmap; }
    const vcl::TBitmap& LitBitmap() const { return *FLitBitmap; }
    const vcl::TBitmap& FocusBitmap() const { return *FFocusBitmap; }

    TRadioPanel* RadioPanel() const { return FRadioPanel; }
    // Refused (left as it was) when the panel already serves another group.
    void SetRadioPanel(TRadioPanel* value);
    void LinkRadioPanel(TRadioPanel* panel) { FRadioPanel = panel; }
    TPopupForm* Popup() const { return FPopup; }
    bool Pinned() const { return FPinned; }
    vcl::TMainMenu* BoardMenu() const { return FBoardMenu; }

    // Whether other is in this circle's group: a circle of the same board
    // image with exactly the same Title and HighlightType.
    bool SameGroup(const TBoardHighlight* other) const;

    // Called by the popup's WM_ACTIVATE: records on the whole group whether its popup is the active window.
    void SetPopupActive(bool active);
    // Sets or clears the check mark of the group's menu entry.
    void CheckMenuEntry(bool checked);

    void WndProc(vcl::TMessage& message) override;
    // Raised by the platform on a mouse click: raises OnClick, then pins the group's popup.
    void Click() override;
    // What the mouse does passing over the circle and clicking it: lights the
    // group, pins its popup, and lets the group go again. The parameters go
    // with the enter and leave notifications; the handlers read only WParam,
    // which must be 0, as from the mouse, so the whole group follows.
    void Press(vcl::WPARAM wParam = 0, vcl::LPARAM lParam = 0);

    // A push button named by the group's title, described by its panel's
    // explanation, whose one action is Press.
    vcl::TAccessRole AccessRole() const override { return vcl::arPushButton; }
    std::string AccessName() const override { return FPlainTitle; }
    std::string AccessDescription() const override;
    vcl::TAccessInterfaces AccessInterfaces() const override { return vcl::aiAction; }
    int AccessActionCount() const override { return 1; }
    std::string AccessActionName(int) const override { return "click"; }
    void DoAccessAction(int) override { Press(); }

    // Handlers of the popup and of the menu entries.
    void PopupClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void DoneClick(vcl::TObject* sender);
    void MenuEntryClick(vcl::TObject* sender);
    void PreviousClick(vcl::TObject* sender);
    void NextClick(vcl::TObject* sender);

protected:
    // Builds the looks at the first paint, then copies the look that fits the state.
    void Paint() override;

private:
    void ApplyTypeTable();
    void BuildLooks();
    void OutlineRing();
    void InitOnFirstPaint();
    // The members of the group in the parent's child order, this circle
    // included; only this circle when the parent is no board image.
    std::vector<TBoardHighlight*> GroupMembers();
    void CMMouseEnter(vcl::TMessage& message);
    void CMMouseLeave(vcl::TMessage& message);
    void PinGroup();
    void PinPopup();
    void ShowPopup();
    void BuildPopup();
    void Unlight();
    void UpdatePopupActive(bool active, bool relay);
    void AddMenuEntry();
    // The group's entry: the first item captioned like Title in a top-level item captioned MenuCaption.
    vcl::TMenuItem* FindMenuEntry() const;
    const char* MenuCaption() const;
    void StepMenu(int step);

    std::unique_ptr<vcl::TBitmap> FIdleBitmap;
    std::unique_ptr<vcl::TBitmap> FFocusBitmap;
    std::unique_ptr<vcl::TBitmap> FLitBitmap;
    float FIdleStrength = 0;
    float FFocusStrength = 0;
    float FLitStrength = 0;
    vcl::TColor FRingColor = 0;
    THighlightType FHighlightType = htSettings;
    bool FHover = false;
    TPopupForm* FPopup = nullptr;
    std::string FTitle;
    std::string FPlainTitle;
    std::string FIdentTitle;
    vcl::TMainMenu* FBoardMenu = nullptr;
    bool FFirstPaintDone = false;
    // The desktop's look changed since the looks were built: they hold what lay beneath in the old one.
    bool FLooksStale = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    TRadioPanel* FRadioPanel = nullptr;
    bool FPopupActive = false;
    // Menu entries call back through this token, so an entry outliving its circle does nothing.
    vcl::TLiveness<TBoardHighlight> FSelf;
};

// The title without any "&".
std::string StripAmpersands(const std::string& s);
// The title reduced to an identifier: leading characters up to the first
// letter or underscore go, then every character that is no letter, digit or
// underscore.
std::string TitleToIdent(const std::string& s);
