#include "vcl/backend/ScaledBackend.h"

#include "vcl/backend/Scale.h"

#include <algorithm>

namespace vcl::backend {

namespace {

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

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
    return {FloorDiv(r.Left, FScale), FloorDiv(r.Top, FScale), CeilDiv(r.Right, FScale), CeilDiv(r.Bottom, FScale)};
}

TRect TScaledBackend::ToLogicalInside(const TRect& r) const
{
    return {CeilDiv(r.Left, FScale), CeilDiv(r.Top, FScale), FloorDiv(r.Right, FScale), FloorDiv(r.Bottom, FScale)};
}

TPoint TScaledBackend::ToLogical(TPoint p) const { return {FloorDiv(p.X, FScale), FloorDiv(p.Y, FScale)}; }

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
    return {CeilDiv(fe.Left, FScale), CeilDiv(fe.Top, FScale), CeilDiv(fe.Right, FScale), CeilDiv(fe.Bottom, FScale)};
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
