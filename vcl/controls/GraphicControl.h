#pragma once

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Canvas.h"

#include <functional>

namespace vcl {

// Gives a control its own canvas onto its form's surface: during a paint the
// painter's origin and clip, otherwise the control's place in the surface.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    // The canvas, pointed at the control's current place unless a paint is running.
    TCanvas& Current();
    // Runs paint with the painter's surface, origin and clip and the control's font.
    void PaintWith(const TCanvas& painter, const std::function<void()>& paint);

private:
    TControl* FControl;
    bool FPainting = false;
};

// A windowless control: it paints on its parent's surface.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    VCL_CLASS_NAME(TGraphicControl)

    TCanvas& Canvas();
    void PaintControl(TCanvas& painter) override;

protected:
    // Called by the form's painter with Canvas() prepared; draws the control.
    virtual void Paint() {}

private:
    TControlCanvas FCanvas;
};

// A windowed control that draws itself through a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    VCL_CLASS_NAME(TCustomControl)

    TCanvas& Canvas();
    void PaintControl(TCanvas& painter) override;

protected:
    // Called by the form's painter with Canvas() prepared, after the background
    // unless the control is opaque (csOpaque).
    virtual void Paint();

private:
    TControlCanvas FCanvas;
};

}
