#pragma once

#include "vcl/controls/Panel.h"
#include "vcl/core/Strings.h"

#include <functional>
#include <vector>

class TTwoJumper;

using TRadioPanelChangeEvent = std::function<void(vcl::TObject* sender)>;

// The content of one highlight's popup: child controls laid out at their final
// size and the lines for the popup's text box. Hidden on the main window; the
// highlight circle moves it into its popup once. With RadioEnabled its jumpers
// form a radio group.
class TRadioPanel : public vcl::TCustomPanel {
public:
    explicit TRadioPanel(vcl::TComponent* owner);
    VCL_CLASS_NAME(TRadioPanel)

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool value) { FRadioEnabled = value; }
    const vcl::TStrings& Lines() const { return FLines; }
    vcl::TStrings& Lines() { return FLines; }
    // Copies the strings; the panel never keeps the caller's list.
    void SetLines(const vcl::TStrings& value) { FLines.Assign(value); }
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int value) { FMemoHeight = value; }
    // The anchors the panel takes in its popup; on the main window they stay
    // akLeft, akTop.
    vcl::TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(vcl::TAnchors value);
    // Set by the highlight circle once it has moved the panel into its popup.
    bool InPopup() const { return FInPopup; }
    void SetInPopup(bool value) { FInPopup = value; }

    // The radio rule: closes jumper, opens every other TTwoJumper directly on
    // the panel, and raises OnRadioChange with jumper as sender when a state
    // changed. Called by a jumper's click while RadioEnabled is on.
    void SelectJumper(TTwoJumper* jumper);
    // Every TTwoJumper directly on the panel, in child order: the radio group.
    std::vector<TTwoJumper*> Jumpers() const;

    TRadioPanelChangeEvent OnRadioChange;
    // Handed to the popup window as its activation events.
    vcl::TNotifyEvent OnActivate;
    vcl::TNotifyEvent OnDeactivate;

    // In its popup the panel takes the focus: it is named by the popup's
    // title and described by its lines.
    std::string AccessName() const override;
    std::string AccessDescription() const override;
    vcl::TAccessStates AccessStates() const override;

protected:
    // Called by the form's painter with Canvas() prepared: background and
    // bevels, never a caption. On a design surface the panel first hides itself, once.
    void Paint() override;

private:
    bool FRadioEnabled = false;
    vcl::TStringList FLines;
    int FMemoHeight = 58;
    bool FDesignHidden = false;
    vcl::TAnchors FFinalAnchors = vcl::akLeft | vcl::akTop;
    bool FInPopup = false;
};
