#pragma once

#include "vcl/controls/WinControl.h"
#include "vcl/core/Scale.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

// The top of a control tree: the window that holds the tree's back buffer,
// its focus and its modal answer. Forms are hosts; a control reaches its host
// through TControl::Host() without knowing the forms layer above it.
class TControlHost : public TWinControl {
public:
    using TWinControl::TWinControl;

    // The back buffer the tree paints on: menu bar and client area, mapped by SurfaceScale().
    virtual TBitmap& Surface() = 0;
    virtual TScale SurfaceScale() const = 0;
    // Marks r (surface coordinates) to be painted and presented.
    virtual void InvalidateSurface(const TRect& r) = 0;
    // Paints the invalid parts and presents them.
    virtual void PaintNow() = 0;
    // The client area's (0, 0) on the surface.
    virtual TPoint ClientOriginInSurface() const = 0;
    // The surface's (0, 0) on the screen.
    virtual TPoint SurfaceScreenOrigin() const = 0;
    // Called as a control leaves the tree: the host stops pointing at it.
    virtual void ControlRemoved(TControl* control) = 0;

    // The focus: the control that has it, whether the host is the active
    // window, and a request to move it.
    virtual TWinControl* ActiveControl() const = 0;
    virtual bool Active() const = 0;
    virtual void FocusControl(TWinControl* control) = 0;
    // True while the host's menu is tracked; a control asks it to describe its
    // focus, since the keyboard is then on the menu's lit entry.
    virtual bool MenuTracking() const = 0;
    // The answer a modal host returns; a button with a ModalResult sets it.
    virtual void SetModalResult(int value) = 0;
    // True while the user may drag the host's frame to another size.
    virtual bool UserSizeable() const = 0;
};

}
