#pragma once

#include "vcl/controls/GraphicControl.h"

#include <algorithm>

namespace vcl {

// Which scroll bars a text control shows.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A vertical scroll bar: an arrow button at each end and between them a track
// with a thumb whose length is the page's share of the range. Position runs
// from Min to Max − PageSize + 1, so that the last page ends at Max. An arrow
// moves by one, a press on the track beside the thumb by a page, both
// repeating while the button is held; the thumb can be dragged. With nothing
// to scroll the bar shows greyed arrows and no thumb.
class TScrollBar : public TCustomControl {
public:
    explicit TScrollBar(TComponent* owner);
    VCL_CLASS_NAME(TScrollBar)
    TAccessRole AccessRole() const override { return arScrollBar; }

    // The width the platform gives a vertical scroll bar.
    static constexpr int kDefaultWidth = 16;

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int PageSize() const { return FPageSize; }
    int Position() const { return FPosition; }
    // Sets range, page and position together; the position is kept in range.
    void SetParams(int position, int min, int max, int pageSize);
    void SetPosition(int value) { SetParams(value, FMin, FMax, FPageSize); }
    // The range is larger than a page, so there is something to scroll.
    bool CanScroll() const { return MaxPosition() > FMin; }

    TRect UpArrowRect() const;
    TRect DownArrowRect() const;
    // Empty when there is nothing to scroll or no room for a thumb.
    TRect ThumbRect() const;

    // Raised when the user moved the position with the mouse.
    TNotifyEvent OnChange;

    // Takes the repeat timer's WM_TIMER while an arrow or the track is held.
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void EnabledChanged() override;

private:
    enum TScrollAction { saNone, saLineUp, saLineDown, saPageUp, saPageDown, saThumb };

    int MaxPosition() const { return std::max(FMin, FMax - std::max(FPageSize, 1) + 1); }
    int ArrowHeight() const;
    TRect TrackRect() const;
    int ThumbLength() const;
    TScrollAction ActionAt(TPoint p) const;
    // Whether the held action still applies with the cursor where it is now.
    bool ActionHot() const;
    void RunAction();
    void MoveByUser(int position);
    void StopAction();
    void DrawArrow(TCanvas& canvas, const TRect& r, bool up, bool pressed);

    int FMin = 0;
    int FMax = 100;
    int FPageSize = 0;
    int FPosition = 0;
    TScrollAction FAction = saNone;
    TPoint FCursor;
    // Distance from the thumb's top to the point where the drag took it.
    int FDragOffset = 0;
};

}
