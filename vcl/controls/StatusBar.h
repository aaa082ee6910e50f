#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

// One panel of a status bar: a text in a box of the given width.
class TStatusPanel {
public:
    explicit TStatusPanel(TStatusBar* statusBar) : FStatusBar(statusBar) {}

    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

private:
    void Changed();

    TStatusBar* FStatusBar;
    std::string FText;
    int FWidth = 50;
    TStatusPanelBevel FBevel = pbLowered;
    TAlignment FAlignment = taLeftJustify;
};

// The panels of a status bar, left to right.
class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar* statusBar) : FStatusBar(statusBar) {}

    // Appends a panel and returns it; the status bar keeps it.
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TStatusPanel* Items(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    TStatusPanel* operator[](int index) const { return Items(index); }

private:
    void Changed();

    TStatusBar* FStatusBar;
    std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

// A bar of panels along the bottom of a form. It aligns itself to the bottom
// like the platform's, and also works placed by bounds and anchors. Each panel
// takes its width from the left; the last one reaches the right edge. With
// SimplePanel one box across the whole bar shows SimpleText instead. On a
// sizeable form, when the bar reaches the form's bottom-right corner, a size
// grip there resizes the form.
class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);
    VCL_CLASS_NAME(TStatusBar)

    TStatusPanels& Panels() { return FPanels; }
    const TStatusPanels& Panels() const { return FPanels; }
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);

    // The box of a panel, bevel included, in the bar's coordinates.
    TRect PanelRect(int index) const;
    // Whether the size grip shows now, and where.
    bool ShowsSizeGrip() const;
    TRect SizeGripRect() const;

    // Named by what it shows: the simple text, or the panels' texts in order.
    TAccessRole AccessRole() const override { return arStatusBar; }
    std::string AccessName() const override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void DrawPanel(TCanvas& canvas, TRect r, TStatusPanelBevel bevel, const std::string& text, TAlignment alignment);
    void DrawSizeGrip(TCanvas& canvas);

    TStatusPanels FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
    // A drag of the size grip: where it started on the screen and the form's size then.
    bool FGripDragging = false;
    TPoint FGripStart;
    TPoint FFormStartSize;
};

}
