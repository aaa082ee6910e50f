/*
 * Wraps a screen backend and converts geometry with one TScale: what goes to the screen is mapped
 * out with Edge and Edges, and what comes back is mapped in with Pixel, Covering and Inside. Calls
 * with no geometry pass straight through. Besides the constructor, PollEvent is the only place the
 * scale is set, and WithScale leaves the wrapper out at scale 1.
 */
#include "vcl/backend/ScaledBackend.h"

#include <algorithm>

namespace vcl::backend {

TScaledBackend::TScaledBackend(std::unique_ptr<TBackend> screen, TScale scale)
    : FScreen(std::move(screen)), FScale(scale)
{
}

TRect TScaledBackend::ToScreen(const TRect& r) const
{
    // Windows keep to the 16-bit geometry of X11 also when mapped.
    auto clamped = [](int v) { return std::clamp(v, -MaxCoordinate, MaxCoordinate); };
    const int left = clamped(FScale.Edge(r.Left));
    const int top = clamped(FScale.Edge(r.Top));
    // The far edges are the mapped left or top plus the mapped size, so the window's screen size
    // depends on its logical size alone; left and top are clamped first, the far edges after the
    // sum.
    return {left, top, clamped(left + FScale.Edge(r.Width())), clamped(top + FScale.Edge(r.Height()))};
}

TRect TScaledBackend::ToLogical(const TRect& r) const
{
    // At a whole scale the logical rectangle covers the window's pixels; otherwise its place
    // is the logical pixel at its corner and its size the smallest whose mapping covers the
    // window's, so that a rectangle set reads back the same.
    if (FScale.IsWhole())
        return FScale.Covering(r);
    const TPoint topLeft = FScale.Pixel(TPoint{r.Left, r.Top});
    const TRect size = FScale.Covering({0, 0, r.Width(), r.Height()});
    // The size is covered from the origin rather than from the window's corner, so it does not
    // change with the window's position.
    return {topLeft.X, topLeft.Y, topLeft.X + size.Right, topLeft.Y + size.Bottom};
}

WindowId TScaledBackend::CreateWindow(const TWindowSpec& spec)
{
    TWindowSpec scaled = spec;
    scaled.ClientRect = ToScreen(spec.ClientRect);
    return FScreen->CreateWindow(scaled);
}

void TScaledBackend::SetClientRect(WindowId id, const TRect& clientRect) { FScreen->SetClientRect(id, ToScreen(clientRect)); }

TRect TScaledBackend::ClientRect(WindowId id) const { return ToLogical(FScreen->ClientRect(id)); }

void TScaledBackend::SetMinClientSize(WindowId id, int width, int height)
{
    FScreen->SetMinClientSize(id, FScale.Edge(width), FScale.Edge(height));
}

void TScaledBackend::Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    std::vector<TRect> scaled;
    scaled.reserve(rects.size());
    for (const TRect& r : rects)
        scaled.push_back(FScale.Edges(r));
    FScreen->Present(id, buffer, scaled);
}

TFrameExtents TScaledBackend::FrameExtents(TFrameKind kind) const
{
    // The logical widths that cover the frame's pixels.
    const TFrameExtents fe = FScreen->FrameExtents(kind);
    auto covering = [this](int d) { return FScale.Pixel(d - 1) + 1; };
    return {covering(fe.Left), covering(fe.Top), covering(fe.Right), covering(fe.Bottom)};
}

TRect TScaledBackend::ScreenRect() const { return FScale.Inside(FScreen->ScreenRect()); }

TRect TScaledBackend::WorkArea() const { return FScale.Inside(FScreen->WorkArea()); }

TPoint TScaledBackend::CursorPos() const { return FScale.Pixel(FScreen->CursorPos()); }

std::string TScaledBackend::AccessibilityBusAddress() const { return FScreen->AccessibilityBusAddress(); }

bool TScaledBackend::PollEvent(TEvent& event)
{
    if (!FScreen->PollEvent(event))
        return false;
    // The new scale is taken before the mapping below, so the SettingsChanged event itself and
    // every event after it are mapped by it.
    if (event.Type == TEventType::SettingsChanged)
        FScale = FScreen->DesktopSettings().Scale;
    event.Pos = FScale.Pixel(event.Pos);
    event.ScreenPos = FScale.Pixel(event.ScreenPos);
    event.ClientRect = ToLogical(event.ClientRect);
    return true;
}

std::unique_ptr<TBackend> WithScale(std::unique_ptr<TBackend> screen, TScale scale)
{
    // A null backend is returned as it is, with no wrapper.
    if (scale.IsOne() || !screen)
        return screen;
    return std::make_unique<TScaledBackend>(std::move(screen), scale);
}

}
