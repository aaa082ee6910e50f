#pragma once

#include "vcl/core/InputEvent.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/loop/TopLevel.h"

#include <functional>

namespace vcl {

class TCanvas;

// A frameless window that drops down from a menu bar or a list control. It
// never takes the focus: the keyboard stays with the window it belongs to.
class TDropDownWindow : public TTopLevel {
public:
    TDropDownWindow() = default;
    ~TDropDownWindow() override;
    TDropDownWindow(const TDropDownWindow&) = delete;
    TDropDownWindow& operator=(const TDropDownWindow&) = delete;

    // Shows the window at screenRect, painting it whole.
    void Open(const TRect& screenRect);
    // Opens a width x height window under anchor (a screen rectangle), at its
    // left edge; above it when the screen ends first, and never off the screen's
    // left or top.
    void DropFrom(const TRect& anchor, int width, int height);
    void Close();
    bool IsOpen() const { return FOpen; }
    TRect ScreenRect() const { return FRect; }
    void Invalidate();

    // Draws the whole window; the canvas covers the window's client area.
    std::function<void(TCanvas&)> OnPaint;
    // Mouse events of the window, positions relative to the window. While it
    // is open the pointer is grabbed: a press outside all of the program's
    // windows comes here too, its position outside the window.
    std::function<void(const TEvent&)> OnEvent;

    vcl::WindowId WindowId() const override { return FWindow; }
    void HandleEvent(const TEvent& event) override;
    bool PaintInvalid() override;

private:
    vcl::WindowId FWindow = NoWindow;
    TRect FRect;
    TBitmap FSurface;
    int FScale = 1;
    bool FOpen = false;
    bool FDirty = false;
};

}
