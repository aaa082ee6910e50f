#pragma once

#include "vcl/core/Scale.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TBitmap;
class TGraphic;

enum TPenStyle { psSolid, psDash, psDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Flags of TextRect/DrawText.
enum TTextFlag : unsigned {
    tfLeft = 0,
    tfCenter = 1,
    tfRight = 2,
    tfVerticalCenter = 4,
    tfBottom = 8,
    tfWordBreak = 16,
    tfSingleLine = 32,
    tfNoPrefix = 64, // "&" is drawn as it stands instead of underlining the next letter
    tfCalcRect = 128, // measure only: grow the rectangle's bottom (and right) to fit
};
using TTextFlags = unsigned;

// Draws on a bitmap. A canvas has an origin, added to every coordinate, and a
// clip rectangle in the bitmap's own coordinates, so that a control draws in its
// own coordinates on the surface its parent prepared.
//
// Coordinates, origin and clip are logical pixels. A canvas of scale S draws
// on a surface whose pixels the scale maps logical edges onto (TScale): areas
// cover the pixels between their mapped edges, so neighbours tile; lines and
// outlines are round(S) pixels a logical pixel thick, text is rendered at S
// times its size (measured and laid out as at scale 1), bitmaps are enlarged
// from their own pixels (area-averaged where S is not whole), and ellipses,
// rounded corners and polygons are computed at the surface's resolution.
//
// Shape rules: a shape given as (left, top, right, bottom) covers the pixel
// columns left .. right-1 and rows top .. bottom-1. With a pen, the outline is
// the outermost one-pixel ring of that area and the brush fills the inside;
// without a pen (psClear) the brush fills the whole area, right and bottom
// edges still excluded. An ellipse covers the pixels whose centres lie inside
// the ellipse inscribed in the rectangle; a rounded rectangle is the rectangle
// with each corner cut by a quarter of an ellipse of the given width and height.
class TCanvas {
public:
    TCanvas() = default;
    explicit TCanvas(TBitmap* surface, TScale scale = {});

    TBitmap* Surface() const { return FSurface; }
    TScale Scale() const { return FScale; }
    void SetSurface(TBitmap* surface, TScale scale = {});
    // Origin in surface coordinates (logical) of the canvas's (0, 0).
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    // Clip rectangle in surface coordinates (logical); the surface's bounds by default.
    TRect ClipRect() const { return FClip; }
    void SetClipRect(const TRect& clip);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void FillRect(const TRect& r);
    // Fills the polygon through points (logical, between pixels) with the brush at the surface's
    // resolution: the surface pixels whose centres lie inside it or on a left or top edge (even-odd
    // rule), so that polygons sharing an edge tile.
    void FillPolygon(const std::vector<TPointF>& points);
    void FrameRect(const TRect& r);
    // Fills ring number `ring` (0 the outermost) of the nested rings inside r's edges, each a
    // logical pixel wide at scale 1 and round(S) surface pixels at scale S, so that rings keep
    // one thickness on every side wherever they stand: topLeft on the left and top, bottomRight
    // on the right and bottom and in the two corners where the colours meet.
    void FrameRing(const TRect& r, int ring, TColor topLeft, TColor bottomRight);
    // The dotted focus rectangle along the inside of r's edges: black dots round(S) surface
    // pixels a side, every other one from the top-left corner (every other pixel at scale 1).
    // In the high-contrast look: two solid rings of the highlight colour instead.
    void DrawFocusRect(const TRect& r);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // clNone outside the clip rectangle or the surface.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& dest, TGraphic& graphic);
    // Copies a picture already at the surface's resolution, pixel for pixel, to the surface
    // pixels of dest from their top left.
    void DrawPixels(const TRect& dest, const TBitmap& pixels);
    // The surface pixels of r (canvas coordinates).
    TRect ToSurface(const TRect& r) const;

    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TPoint TextExtent(const std::string& text);
    // Lays text out in r as the flags say; returns the height of the text.
    // With tfCalcRect nothing is drawn and r is grown to fit the text.
    int DrawText(const std::string& text, TRect& r, TTextFlags flags);

private:
    friend class TBitmap;

    // Columns [Left, Right) of one row of a shape.
    struct TSpan {
        int Left = 0;
        int Right = 0;
    };

    // The surface pixels a primitive may touch: the clip rectangle within the surface.
    TRect PaintRect() const;
    // The surface pixel at the top left of p (canvas coordinates).
    TPoint ToSurface(TPoint p) const { return FScale.Edge(TPoint{p.X + FOrigin.X, p.Y + FOrigin.Y}); }
    // Fills r (canvas coordinates) with a pixel value, clipped.
    void FillArea(const TRect& r, std::uint32_t pixel);
    // Fills surface pixels with a pixel value, clipped.
    void FillPixels(const TRect& area, std::uint32_t pixel);
    // Paints the shape whose surface rows top .. bottom-1 cover the spans of surface pixels given
    // by row(y), with pen and brush.
    void PaintShape(int top, int bottom, const std::function<TSpan(int)>& row);
    // Draws a line with the pen from `from` to `to`, the end point excluded; dashStep carries a
    // dashed pen's pattern from one segment to the next.
    void PaintLine(TPoint from, TPoint to, int& dashStep);
    // The surface pixels the pen covers at p (canvas coordinates): a square of width logical
    // pixels whose top left is half up and left of p.
    TRect PenSquare(TPoint p, int half, int width) const;
    // Copies sourceRect of source (its own pixels) scaled into dest (canvas coordinates);
    // source pixels equal to *transparent are skipped.
    void StretchBits(const TRect& dest, const TBitmap& source, const TRect& sourceRect, const std::uint32_t* transparent);
    // Fills the visible surface pixels of dest (canvas coordinates, upright) from sourceRect of
    // source, each pixel the average of the source under it on the scale's exact grid.
    void AreaAverage(const TRect& dest, const TRect& visible, const TBitmap& source, const TRect& sourceRect);

    TBitmap* FSurface = nullptr;
    TScale FScale;
    TPoint FOrigin;
    TRect FClip;
    TPoint FPenPos;
};

// Raster operations of BitBlt; only the plain copy is used.
constexpr unsigned SRCCOPY = 0x00CC0020;

// Copies a w x h block from source (at sx, sy) to dest (at x, y), both in canvas coordinates.
bool BitBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, unsigned rop = SRCCOPY);

}
