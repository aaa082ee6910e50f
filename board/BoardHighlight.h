#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Bitmap.h"

#include <memory>
#include <string>

enum THighlightType { htOptions, htSettings, htCalibration };

// A highlight circle: a soft coloured ring over one part of the card on the
// board image. Its three looks (idle, lit, focus) are built once, at the first
// paint, from the photograph beneath it.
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

    // Whether other is in this circle's group: a circle of the same board
    // image with exactly the same Title and HighlightType.
    bool SameGroup(const TBoardHighlight* other) const;

protected:
    // Builds the looks at the first paint, then copies the look that fits the state.
    void Paint() override;

private:
    void ApplyTypeTable();
    void BuildLooks();
    void InitOnFirstPaint();

    std::unique_ptr<vcl::TBitmap> FIdleBitmap;
    std::unique_ptr<vcl::TBitmap> FFocusBitmap;
    std::unique_ptr<vcl::TBitmap> FLitBitmap;
    float FIdleStrength = 0;
    float FFocusStrength = 0;
    float FLitStrength = 0;
    vcl::TColor FRingColor = 0;
    THighlightType FHighlightType = htSettings;
    bool FHover = false;
    std::string FTitle;
    std::string FPlainTitle;
    std::string FIdentTitle;
    bool FFirstPaintDone = false;
    bool FCreatePopup = true;
    bool FPopupActive = false;
};

// The title without any "&".
std::string StripAmpersands(const std::string& s);
// The title reduced to an identifier: leading characters up to the first
// letter or underscore go, then every character that is no letter, digit or
// underscore.
std::string TitleToIdent(const std::string& s);
