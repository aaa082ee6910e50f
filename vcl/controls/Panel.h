/*
 * Declares the panel control and its bevel, border and repaint properties. A new panel has one
 * raised outer bevel one ring wide, no inner bevel and no border width. Only BevelOuter,
 * BevelInner, BevelWidth and BorderWidth change what Paint draws. TPanel only takes over the
 * constructor and gives its own class name.
 */
#pragma once

#include "vcl/controls/Frame3D.h"
#include "vcl/controls/GraphicControl.h"

namespace vcl {

// bvNone draws nothing, and bvSpace draws rings in the panel's colour.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// A container that paints a background in its Color and optional bevels.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);
    VCL_CLASS_NAME(TCustomPanel)

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }

protected:
    // Background, bevels and, when csSetCaption is in the style, the caption centred.
    void Paint() override;

private:
    void DrawBevel(TCanvas& canvas, TFrame3D& frame, TBevelCut cut);

    // These defaults hold until a setter changes them, and each setter repaints only on a real
    // change.
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    VCL_CLASS_NAME(TPanel)
};

}
