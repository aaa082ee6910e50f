#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace vcl {

namespace {

int FloorDiv(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

TRect Normalized(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return {left, top, right, bottom};
}

// Row y of the ellipse inscribed in r: the pixels whose centres lie inside or on it.
// In doubled coordinates the centre offsets X = 2x+1-(l+r) and Y = 2y+1-(t+b) are integers,
// and the test X²/A² + Y²/B² <= 1 with A, B the rectangle's width and height is exact.
std::pair<int, int> EllipseRow(const TRect& r, int y)
{
    long double a = r.Width();
    long double b = r.Height();
    long double yy = 2 * y + 1 - (r.Top + r.Bottom);
    long double rhs = a * a * (b * b - yy * yy);
    if (rhs < 0)
        return {0, 0};
    long double bb = b * b;
    auto m = static_cast<long long>(std::floor(std::sqrt(rhs / bb)));
    while ((m + 1) * (m + 1) * bb <= rhs)
        ++m;
    while (m > 0 && m * m * bb > rhs)
        --m;
    int mm = static_cast<int>(m);
    int sum = r.Left + r.Right;
    return {CeilDiv(sum - mm - 1, 2), FloorDiv(sum + mm - 1, 2) + 1};
}

}

void TCanvas::PaintShape(int top, int bottom, const std::function<TSpan(int)>& row)
{
    TRect visible = PaintRect();
    bool outline = Pen.Style != psClear;
    bool fill = Brush.Style != bsClear;
    if (visible.IsEmpty() || top >= bottom || (!outline && !fill))
        return;
    int width = outline ? std::max(Pen.Width, 1) * FScale.LineWidth() : 0;
    int first = std::max(top, visible.Top);
    int last = std::min(bottom, visible.Bottom);
    if (first >= last)
        return;

    int cacheTop = std::max(top, first - width);
    int cacheBottom = std::min(bottom, last + width);
    std::vector<TSpan> rows;
    rows.reserve(static_cast<size_t>(cacheBottom - cacheTop));
    for (int y = cacheTop; y < cacheBottom; ++y)
        rows.push_back(row(y));
    auto at = [&](int y) -> TSpan {
        if (y < top || y >= bottom)
            return {};
        return rows[static_cast<size_t>(y - cacheTop)];
    };

    std::uint32_t penPixel = ColorToPixel(Pen.Color);
    std::uint32_t brushPixel = ColorToPixel(Brush.Color);
    for (int y = first; y < last; ++y) {
        TSpan span = at(y);
        if (span.Left >= span.Right)
            continue;
        if (!outline) {
            FillPixels({span.Left, y, span.Right, y + 1}, brushPixel);
            continue;
        }
        // The outline is what the area loses when eroded by a diamond of the pen's width: for
        // width 1, the pixels with a 4-neighbour outside. Rows are intervals, so the eroded row
        // is the intersection of the neighbouring rows, each narrowed by the distance left.
        TSpan inner{span.Left + width, span.Right - width};
        for (int d = 1; d <= width && inner.Left < inner.Right; ++d) {
            for (int neighbour : {y - d, y + d}) {
                TSpan other = at(neighbour);
                if (other.Left >= other.Right) {
                    inner = {};
                    break;
                }
                inner.Left = std::max(inner.Left, other.Left + width - d);
                inner.Right = std::min(inner.Right, other.Right - (width - d));
            }
        }
        if (inner.Left >= inner.Right) {
            FillPixels({span.Left, y, span.Right, y + 1}, penPixel);
            continue;
        }
        FillPixels({span.Left, y, inner.Left, y + 1}, penPixel);
        if (fill)
            FillPixels({inner.Left, y, inner.Right, y + 1}, brushPixel);
        FillPixels({inner.Right, y, span.Right, y + 1}, penPixel);
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    TRect r = Normalized(left, top, right, bottom);
    bool dashed = (Pen.Style == psDash || Pen.Style == psDot) && Pen.Width <= 1;
    if (dashed && r.Width() >= 2 && r.Height() >= 2) {
        if (Brush.Style != bsClear)
            FillArea({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, ColorToPixel(Brush.Color));
        // One pattern runs clockwise round the ring from the top-left corner.
        int dashStep = 0;
        PaintLine({r.Left, r.Top}, {r.Right - 1, r.Top}, dashStep);
        PaintLine({r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, dashStep);
        PaintLine({r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, dashStep);
        PaintLine({r.Left, r.Bottom - 1}, {r.Left, r.Top}, dashStep);
        return;
    }
    TRect area = ToSurface(r);
    PaintShape(area.Top, area.Bottom, [&](int) { return TSpan{area.Left, area.Right}; });
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    TRect r = ToSurface(Normalized(left, top, right, bottom));
    int ew = std::min(FScale.Edge(std::abs(ellipseWidth)), r.Width());
    int eh = std::min(FScale.Edge(std::abs(ellipseHeight)), r.Height());
    if (ew == 0 || eh == 0) {
        PaintShape(r.Top, r.Bottom, [&](int) { return TSpan{r.Left, r.Right}; });
        return;
    }
    // A row whose centre lies in the top or bottom band of the corner boxes is cut on both
    // sides as far as the corner ellipse cuts it; the cut is the same left and right.
    TRect topCorner{r.Left, r.Top, r.Left + ew, r.Top + eh};
    TRect bottomCorner{r.Left, r.Bottom - eh, r.Left + ew, r.Bottom};
    PaintShape(r.Top, r.Bottom, [&](int y) {
        int cut = 0;
        if (2 * y + 1 < 2 * r.Top + eh)
            cut = EllipseRow(topCorner, y).first - r.Left;
        else if (2 * y + 1 > 2 * r.Bottom - eh)
            cut = EllipseRow(bottomCorner, y).first - r.Left;
        return TSpan{r.Left + cut, r.Right - cut};
    });
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    TRect r = ToSurface(Normalized(left, top, right, bottom));
    if (r.IsEmpty())
        return;
    PaintShape(r.Top, r.Bottom, [&](int y) {
        auto [from, to] = EllipseRow(r, y);
        return TSpan{from, to};
    });
}

void TCanvas::FillPolygon(const std::vector<TPointF>& points)
{
    const TRect visible = PaintRect();
    if (Brush.Style == bsClear || points.size() < 3 || visible.IsEmpty())
        return;
    const double s = FScale.Factor();
    std::vector<TPointF> device;
    device.reserve(points.size());
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    for (const TPointF& p : points) {
        device.push_back({s * (p.X + FOrigin.X), s * (p.Y + FOrigin.Y)});
        top = std::min(top, device.back().Y);
        bottom = std::max(bottom, device.back().Y);
    }
    const std::uint32_t pixel = ColorToPixel(Brush.Color);
    const int first = std::max(visible.Top, static_cast<int>(std::ceil(top - 0.5)));
    const int last = std::min(visible.Bottom, static_cast<int>(std::ceil(bottom - 0.5)));
    std::vector<double> crossings;
    for (int y = first; y < last; ++y) {
        // Each edge counts on the rows whose centres lie from its upper end up to its lower end.
        const double centre = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < device.size(); ++i) {
            const TPointF& a = device[i];
            const TPointF& b = device[(i + 1) % device.size()];
            if ((a.Y <= centre && centre < b.Y) || (b.Y <= centre && centre < a.Y))
                crossings.push_back(a.X + (centre - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            FillPixels({from, y, to, y + 1}, pixel);
        }
    }
}

}
