#include "vcl/backend/ScaledBackend.h"

#include "vcl/backend/Scale.h"

#include <algorithm>

namespace vcl::backend {

namespace {

// Logical coordinates of screen ones; they are within int range as the screen's are.
int Floor(int a, int scale) { return static_cast<int>(FloorDiv(a, scale)); }
int Ceil(int a, int scale) { return static_cast<int>(CeilDiv(a, scale)); }

}

TScaledBackend::TScaledBackend(std::unique_ptr<TBackend> screen, int scale)
    : FScreen(std::move(screen)), FScale(std::clamp(scale, MinScale, MaxScale))
{
}

TRect TScaledBackend::ToScreen(const TRect& r) const
{
    // Windows keep to the 16-bit geometry of X11 also when multiplied.
    auto scaled = [this](int v) { return std::clamp(v * FScale, -MaxCoordinate, MaxCoordinate); };
    return {scaled(r.Left), scaled(r.Top), scaled(r.Right), scaled(r.Bottom)};
}

TRect TScaledBackend::ToLogical(const TRect& r) const
{
    return {Floor(r.Left, FScale), Floor(r.Top, FScale), Ceil(r.Right, FScale), Ceil(r.Bottom, FScale)};
}

TRect TScaledBackend::ToLogicalInside(const TRect& r) const
{
    return {Ceil(r.Left, FScale), Ceil(r.Top, FScale), Floor(r.Right, FScale), Floor(r.Bottom, FScale)};
}

TPoint TScaledBackend::ToLogical(TPoint p) const { return {Floor(p.X, FScale), Floor(p.Y, FScale)}; }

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
    FScreen->SetMinClientSize(id, width * FScale, height * FScale);
}

void TScaledBackend::Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    std::vector<TRect> scaled;
    scaled.reserve(rects.size());
    for (const TRect& r : rects)
        scaled.push_back(ToScreen(r));
    FScreen->Present(id, buffer, scaled);
}

TFrameExtents TScaledBackend::FrameExtents(TFrameKind kind) const
{
    const TFrameExtents fe = FScreen->FrameExtents(kind);
    return {Ceil(fe.Left, FScale), Ceil(fe.Top, FScale), Ceil(fe.Right, FScale), Ceil(fe.Bottom, FScale)};
}

TRect TScaledBackend::ScreenRect() const { return ToLogicalInside(FScreen->ScreenRect()); }

TRect TScaledBackend::WorkArea() const { return ToLogicalInside(FScreen->WorkArea()); }

TPoint TScaledBackend::CursorPos() const { return ToLogical(FScreen->CursorPos()); }

bool TScaledBackend::PollEvent(TEvent& event)
{
    if (!FScreen->PollEvent(event))
        return false;
    event.Pos = ToLogical(event.Pos);
    event.ScreenPos = ToLogical(event.ScreenPos);
    event.ClientRect = ToLogical(event.ClientRect);
    return true;
}

std::unique_ptr<TBackend> WithScale(std::unique_ptr<TBackend> screen, int scale)
{
    if (scale <= 1 || !screen)
        return screen;
    return std::make_unique<TScaledBackend>(std::move(screen), scale);
}

}
