/*
 * Copies rectangles of the 32-bit 0x00RRGGBB back buffer into an X window. With FDirectPixels, one
 * XImage points straight at the buffer's memory and each clipped rectangle is put from the same
 * place it occupies. Otherwise each rectangle gets its own image, filled pixel by pixel with
 * PlaceChannel under the visual's masks, then sent and destroyed. A window that is not yet exposed
 * gets nothing, and its graphics context is created on the first present and kept.
 */
#include "vcl/backend/x11/X11BackendImpl.h"

#include "vcl/core/StartupTrace.h"
#include "vcl/graphics/Bitmap.h"

#include <bit>

namespace vcl::backend {

namespace {

// Where a channel of 8 bits lands under an X visual's colour mask.
unsigned long PlaceChannel(std::uint32_t value, unsigned long mask)
{
    // A visual without this channel gets nothing from it.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Fits 8 bits to the mask's width: for 0xF800, shift is 11 and bits is 5, so 0xFF becomes 0x1F
    // and then 0xF800; wider masks get zero low bits.
    const unsigned long scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

}

void TX11Backend::Present(WindowId id, const TBitmap& buffer, const std::vector<TRect>& rects)
{
    TWindow* window = Find(id);
    if (!window || !window->Exposed || rects.empty() || buffer.Empty())
        return;
    if (!window->Context)
        window->Context = XCreateGC(FDisplay, window->Handle, 0, nullptr);
    // Every rectangle is clipped to the buffer, so parts lying outside it are never read.
    const TRect bounds{0, 0, buffer.Width(), buffer.Height()};

    if (FDirectPixels) {
        // Straight from the back buffer: the pixel is the native uint32
        // 0x00RRGGBB, and Xlib reorders the bytes if the server wants the
        // other order.
        XImage image{};
        image.width = buffer.Width();
        image.height = buffer.Height();
        image.format = ZPixmap;
        // XImage wants a non-const pointer; here the image only serves as the source of XPutImage.
        image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(buffer.Bits()));
        image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = image.byte_order;
        image.bitmap_pad = 32;
        image.depth = FDepth;
        // Rows are read as packed, four bytes for each pixel.
        image.bytes_per_line = buffer.Width() * 4;
        image.bits_per_pixel = 32;
        image.red_mask = 0xFF0000;
        image.green_mask = 0xFF00;
        image.blue_mask = 0xFF;
        // XInitImage fills in the image's functions; if it fails, nothing is drawn.
        if (!XInitImage(&image))
            return;
        for (const TRect& rect : rects) {
            const TRect r = rect.Intersect(bounds);
            // The image spans the whole buffer, so source and destination coordinates are the
            // same.
            if (!r.IsEmpty())
                XPutImage(FDisplay, window->Handle, window->Context, &image, r.Left, r.Top, r.Left, r.Top,
                    static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
        }
        XFlush(FDisplay);
        // Traced, the first present waits for the server so that its share is measured.
        static bool firstTraced = false;
        // The flag is shared by every window, so only the first present of the process is synced.
        if (TracingStartup() && !firstTraced) {
            firstTraced = true;
            XSync(FDisplay, False);
            TraceStartup("first present, taken by the server");
        }
        return;
    }

    // Any other true-colour layout: each rectangle converted pixel by pixel.
    for (const TRect& rect : rects) {
        const TRect r = rect.Intersect(bounds);
        if (r.IsEmpty())
            continue;
        XImage* image = XCreateImage(FDisplay, FVisual, static_cast<unsigned>(FDepth), ZPixmap, 0, nullptr,
            static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
        if (!image)
            return;
        // Allocated with malloc because XDestroyImage frees the image's data along with it.
        image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * r.Height()));
        if (!image->data) {
            XDestroyImage(image);
            // On failure the remaining rectangles are skipped and nothing is flushed.
            return;
        }
        for (int y = 0; y < r.Height(); ++y) {
            const std::uint32_t* row = buffer.ScanLine(r.Top + y) + r.Left;
            for (int x = 0; x < r.Width(); ++x) {
                const std::uint32_t p = row[x];
                XPutPixel(image, x, y,
                    PlaceChannel((p >> 16) & 0xFF, FVisual->red_mask) | PlaceChannel((p >> 8) & 0xFF, FVisual->green_mask)
                        | PlaceChannel(p & 0xFF, FVisual->blue_mask));
            }
        }
        // This image holds only the rectangle, so it is read from 0,0.
        XPutImage(FDisplay, window->Handle, window->Context, image, 0, 0, r.Left, r.Top,
            static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
        XDestroyImage(image);
    }
    XFlush(FDisplay);
}

}
