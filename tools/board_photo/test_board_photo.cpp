// Checks the generated photo: file format the application relies on,
// determinism, and that each highlighted part really sits in its rectangle.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board_photo.h"
#include "jpeg_writer.h"
#include "layout.h"

#include <jpeglib.h>  // needs size_t and FILE declared first

namespace {

// Tallied by check(); main's exit code is nonzero if any check failed.
int passed = 0, failed = 0;

// Only failures are printed, each with its message.
void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

struct Decoded {
    bool jfif = false;
    int jfifMajor = 0, jfifMinor = 0, densityUnit = -1, xDensity = 0, yDensity = 0;
    bool progressive = false;
    int width = 0, height = 0, components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    std::vector<int> hSamp, vSamp;
    std::vector<uint8_t> rgb;
};

// Uses libjpeg's default error manager, so a corrupt stream ends the process instead of returning.
Decoded decode(const std::vector<uint8_t>& bytes) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // Header fields are captured before decompression starts, so they describe the file as stored.
    jpeg_read_header(&cinfo, TRUE);
    Decoded d;
    d.jfif = cinfo.saw_JFIF_marker;
    d.jfifMajor = cinfo.JFIF_major_version;
    d.jfifMinor = cinfo.JFIF_minor_version;
    d.densityUnit = cinfo.density_unit;
    d.xDensity = cinfo.X_density;
    d.yDensity = cinfo.Y_density;
    d.progressive = cinfo.progressive_mode;
    d.width = static_cast<int>(cinfo.image_width);
    d.height = static_cast<int>(cinfo.image_height);
    d.components = cinfo.num_components;
    d.colourSpace = cinfo.jpeg_color_space;
    for (int i = 0; i < cinfo.num_components; ++i) {
        d.hSamp.push_back(cinfo.comp_info[i].h_samp_factor);
        d.vSamp.push_back(cinfo.comp_info[i].v_samp_factor);
    }
    // Must be set before jpeg_start_decompress to get RGB output.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    d.rgb.resize(static_cast<size_t>(d.width) * d.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Points at the next row of the flat buffer; one scanline is read per call.
        JSAMPROW row = d.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * d.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return d;
}

// Walks the marker segments and counts start-of-scan markers.
int countScans(const std::vector<uint8_t>& b) {
    int scans = 0;
    // Starts at 2 to skip the start-of-image marker.
    size_t i = 2;
    while (i + 3 < b.size()) {
        // A position where a marker should be but is not 0xFF means the walk lost sync.
        if (b[i] != 0xFF) return -1;
        const uint8_t marker = b[i + 1];
        if (marker == 0xD9) break;
        // The length is big-endian and counts its own two bytes, so the next marker is at 2 + len.
        const size_t len = static_cast<size_t>(b[i + 2]) << 8 | b[i + 3];
        i += 2 + len;
        if (marker == 0xDA) {
            ++scans;
            // Entropy-coded data: stuffed 0xFF00 and restart markers belong to it.
            while (i + 1 < b.size() && !(b[i] == 0xFF && b[i + 1] != 0x00 && (b[i + 1] < 0xD0 || b[i + 1] > 0xD7)))
                ++i;
        }
    }
    return scans;
}

// The sentinel values let the first pixel found set both ends. cx() treats x1 as inclusive: x0=10
// and x1=29 give a centre of 20.0.
struct Bounds {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
    double cx() const { return (x0 + x1 + 1) / 2.0; }
    double cy() const { return (y0 + y1 + 1) / 2.0; }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

using Pixel = std::function<bool(int r, int g, int b)>;

// Bounding box of the matching region that contains the rectangle's centre,
// searched within the rectangle grown by `margin` so spill-over shows up.
Bounds find(const bp::Image& img, const bp::PixelRect& r, int margin, const Pixel& match) {
    // The search window is the rectangle grown by the margin and clipped to the image.
    const int x0 = std::max(0, r.left - margin), x1 = std::min(img.width, r.left + r.width + margin);
    const int y0 = std::max(0, r.top - margin), y1 = std::min(img.height, r.top + r.height + margin);
    auto matches = [&](int x, int y) {
        const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
        return match(p[0], p[1], p[2]);
    };
    std::vector<char> seen(static_cast<size_t>(img.width) * img.height, 0);
    std::vector<std::pair<int, int>> todo;
    const int cx = static_cast<int>(r.centreX()), cy = static_cast<int>(r.centreY());
    // Seeds come from a 7×7 block, so the region does not have to cover the exact centre pixel.
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            if (matches(x, y)) todo.emplace_back(x, y);
    Bounds b;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // Pixels outside the window are dropped, so spill-over shows only as bounds extending past
        // the rectangle, which inside() then rejects.
        if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
        char& s = seen[static_cast<size_t>(y) * img.width + x];
        if (s || !matches(x, y)) continue;
        s = 1;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
        ++b.count;
        // A 4-connected flood fill that uses an explicit stack.
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return b;
}

// x1 and y1 are inclusive, hence the strict less-than against the exclusive rectangle end.
bool inside(const Bounds& b, const bp::PixelRect& r) {
    return b.x0 >= r.left && b.y0 >= r.top && b.x1 < r.left + r.width && b.y1 < r.top + r.height;
}

bool centred(const Bounds& b, const bp::PixelRect& r, double tolerance) {
    return std::abs(b.cx() - r.centreX()) <= tolerance && std::abs(b.cy() - r.centreY()) <= tolerance;
}

// snprintf truncates messages longer than 159 characters.
std::string name(const char* what, const bp::PixelRect& r, const Bounds& b) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s at (%d,%d,%d,%d): found %d px spanning x %d..%d, y %d..%d", what, r.left,
                  r.top, r.width, r.height, b.count, b.x0, b.x1, b.y0, b.y1);
    return buf;
}

}  // namespace

int main() {
    const bp::Image photo = bp::renderBoardPhoto();
    const std::vector<uint8_t> jpeg = bp::encodeJpeg(photo, bp::kJpegQuality);
    check(photo.width == 600 && photo.height == 352, "rendered size is 600x352");

    // Same bytes every time: the file is committed and must not churn.
    check(bp::encodeJpeg(bp::renderBoardPhoto(), bp::kJpegQuality) == jpeg, "output is byte-identical across runs");

    // The size window is checked in bytes: 55000 to 75000.
    check(jpeg.size() >= 55000 && jpeg.size() <= 75000, "file size " + std::to_string(jpeg.size()) + " in 55-75 KB");
    const Decoded d = decode(jpeg);
    check(d.width == 600 && d.height == 352, "JPEG is 600x352");
    check(d.jfif && d.jfifMajor == 1 && d.jfifMinor == 1, "JFIF 1.01 header");
    check(d.densityUnit == 1 && d.xDensity == 300 && d.yDensity == 300, "300x300 dots per inch");
    check(d.progressive, "progressive");
    // A mismatch message includes the count; -1 means the marker walk failed.
    check(countScans(jpeg) == 10, "ten scans (simple progression), got " + std::to_string(countScans(jpeg)));
    check(d.components == 3 && d.colourSpace == JCS_YCbCr, "three-component YCbCr");
    // Full-resolution luma with both chroma planes halved in each direction, which is 4:2:0.
    check(d.hSamp == std::vector<int>{2, 1, 1} && d.vSamp == std::vector<int>{2, 1, 1}, "sampling 2x2,1x1,1x1");

    // The decoded file must still be the rendered picture.
    double err = 0;
    // The mean absolute difference per colour byte. Unequal sizes fail through the size check in
    // the same condition.
    for (size_t i = 0; i < d.rgb.size() && i < photo.rgb.size(); ++i) err += std::abs(d.rgb[i] - photo.rgb[i]);
    err /= static_cast<double>(photo.rgb.size());
    check(d.rgb.size() == photo.rgb.size() && err < 4.0, "decoded JPEG matches the render (mean error " +
                                                             std::to_string(err) + ")");

    // Trimmers: blue bodies, a little smaller than their rectangle and centred in it.
    const Pixel blue = [](int r, int g, int b) { return b > 90 && b > g + 40 && b > r + 60; };
    for (const bp::PixelRect& r : bp::kTrimmerRects) {
        // A 12 px margin lets spill past the rectangle show up in the bounds.
        Bounds b = find(photo, r, 12, blue);
        check(b.count > 150, name("trimmer present", r, b));
        check(inside(b, r), name("trimmer inside", r, b));
        // The body must measure 16 to 23 px on each side.
        check(b.w() >= 16 && b.w() <= 23 && b.h() >= 16 && b.h() <= 23, name("trimmer about 18-22 px", r, b));
        check(centred(b, r, 1.5), name("trimmer centred", r, b));
    }

    // Jumper header and its LEDs: dark housing and bright lit lenses, centred together.
    const bp::PixelRect led = bp::kLedDisplayRect;
    // Near-black pixels make up the header housing.
    Bounds housing = find(photo, led, 10, [](int r, int g, int b) { return r < 50 && g < 50 && b < 50; });
    check(housing.count > 200 && centred(housing, led, 1.5) && inside(housing, led), name("jumper header", led, housing));
    // The lenses are apart from each other, so collect them all in the area.
    Bounds lenses;
    // A pixel counts as a lens only if it is bright (max ≥ 200) and saturated (max − min ≥ 90).
    for (int y = led.top - 10; y < led.top + led.height + 10; ++y)
        for (int x = led.left - 10; x < led.left + led.width + 10; ++x) {
            const uint8_t* p = &photo.rgb[(static_cast<size_t>(y) * photo.width + x) * 3];
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi < 200 || hi - lo < 90) continue;
            lenses.x0 = std::min(lenses.x0, x);
            lenses.y0 = std::min(lenses.y0, y);
            lenses.x1 = std::max(lenses.x1, x);
            lenses.y1 = std::max(lenses.y1, y);
            ++lenses.count;
        }
    check(lenses.count > 8 && centred(lenses, led, 1.5) && inside(lenses, led), name("supply LEDs", led, lenses));

    // Screw terminal: its moulding is a paler, bluer green than the solder mask.
    const bp::PixelRect pwr = bp::kPowerConnectorRect;
    // Strongly green and also bluer than red, which keeps the mask's green out.
    Bounds block = find(photo, pwr, 12, [](int r, int g, int b) {
        return g > 110 && b > 70 && g > r + 40 && b > r + 15;
    });
    check(block.count > 300 && centred(block, pwr, 1.5) && inside(block, pwr), name("power connector", pwr, block));

    std::printf("%d passed, %d failed\n", passed, failed);
    // A nonzero exit status signals at least one failure.
    return failed == 0 ? 0 : 1;
}
