#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/Panel.h"
#include "vcl/graphics/Bitmap.h"

#include <vector>

// Direction of a jumper drawing: lying (pins side by side) for otUp and
// otDown, standing (pins one above the other) for otLeft and otRight.
enum TOrientationType { otUp, otDown, otLeft, otRight };

// One two-pin jumper seen from above: a base with two pins, and over them the
// cap when the jumper is closed. A click opens or closes it; on a radio-enabled
// TRadioPanel the click also makes the panel's jumpers act as a radio group.
class TTwoJumper : public vcl::TGraphicControl {
public:
    explicit TTwoJumper(vcl::TComponent* owner);
    VCL_CLASS_NAME(TTwoJumper)

    bool Closed() const { return FClosed; }
    void SetClosed(bool value);
    vcl::TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(vcl::TColor value);
    vcl::TColor PinColor() const { return FPinColor; }
    void SetPinColor(vcl::TColor value);
    vcl::TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(vcl::TColor value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType value);
    vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(vcl::TBorderStyle value);

    // Called by the platform when the left button is pressed and released over
    // the enabled jumper: toggles Closed, applies a radio-enabled TRadioPanel
    // parent's radio rule, then raises OnClick.
    void Click() override;

    // A radio button of its panel's group, named by its caption, checked
    // while closed; its action is a click.
    vcl::TAccessRole AccessRole() const override { return vcl::arRadioButton; }
    vcl::TAccessStates AccessStates() const override;
    std::vector<vcl::TAccessible*> AccessGroup() const override;
    vcl::TAccessInterfaces AccessInterfaces() const override { return vcl::aiAction; }
    int AccessActionCount() const override { return 1; }
    std::string AccessActionName(int) const override { return "click"; }
    void DoAccessAction(int) override;

    // The drawing as made, lying, and as turned to Orientation, at the
    // resolution of the surface the jumper paints on; both are kept from the
    // last paint.
    const vcl::TBitmap& DrawBitmap() const { return FDrawBitmap; }
    const vcl::TBitmap& ViewBitmap() const { return FViewBitmap; }
    bool SwapPending() const { return FSwapPending; }
    bool Painted() const { return FPainted; }

    // Turns a lying drawing into view as orientation says: otUp copies it,
    // otDown turns it half round, otLeft a quarter counter-clockwise, otRight a
    // quarter clockwise. view is sized to fit.
    static void TurnDrawing(vcl::TBitmap& drawing, vcl::TBitmap& view, TOrientationType orientation);

protected:
    // Called by the form's painter with Canvas() prepared: draws the jumper
    // lying, turns it, and finishes a pending exchange of the sides.
    void Paint() override;

private:
    void DrawLying();

    TOrientationType FOrientation = otUp;
    bool FClosed = false;
    vcl::TBitmap FViewBitmap;
    vcl::TBitmap FDrawBitmap;
    bool FSwapPending = false;
    bool FPainted = false;
    vcl::TColor FBaseColor = vcl::clGray;
    vcl::TColor FJumperColor = vcl::clMaroon;
    vcl::TColor FPinColor = vcl::clYellow;
    vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
};
