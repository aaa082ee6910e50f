/*
 * Draws UTF-8 lines of text onto a Canvas with FreeType, using faces that fontconfig locates. The
 * constructor finds and opens both faces once. draw has Impl::render rasterise the whole line into
 * a LineMask in the canvas's sub-pixel units, then moves each covered mask pixel by the alignment
 * shift and the quarter-turn rotation and blends the style colour into it. Impl owns the FreeType
 * library and both faces, which the destructor releases.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace bp {

namespace {

// Lowercases byte by byte, going through unsigned char so that bytes above 0x7F never reach
// tolower as negative values; it is used to compare family names without regard to case.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Asks fontconfig for the first of `patterns` whose family really is
// installed; fontconfig would otherwise silently substitute any font.
std::string locateFont(const std::vector<std::string>& patterns) {
    // A private configuration, released afterwards, keeps no global state behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw std::runtime_error("fontconfig could not be initialised");
    std::string path;
    for (const std::string& want : patterns) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(want.c_str()));
        if (!pat) continue;
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // The wanted family is everything before the first ':', so "DejaVu Sans:bold" gives
            // "dejavu sans"; a pattern without ':' makes find return npos and keeps the whole
            // string.
            std::string wantFamily = lower(want.substr(0, want.find(':')));
            // A match may list several family names; any one equal to the wanted family accepts
            // it, and the loop ends at the first index with no string.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
                if (lower(reinterpret_cast<const char*>(family)) == wantFamily &&
                    FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                    path = reinterpret_cast<const char*>(file);
                    break;
                }
            }
            // The file name was already copied into path, so destroying the match leaves nothing
            // dangling.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
        if (!path.empty()) break;
    }
    FcConfigDestroy(config);
    if (!path.empty()) return path;
    std::string list;
    // Quotes each pattern and separates them with commas, e.g. "A", "B".
    for (const std::string& p : patterns) list += (list.empty() ? "\"" : ", \"") + p + "\"";
    throw std::runtime_error("no usable font found via fontconfig (tried " + list +
                             "); install fonts-dejavu-core or fonts-liberation");
}

// Continuation bytes are not checked. A sequence cut short at the end uses only the bytes that
// remain, and i then steps past size(), which ends the loop.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte sets how many bytes follow: none below 0x80, one below 0xE0, two below
        // 0xF0, otherwise three.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask keeps the lead byte's payload bits; for "é" (C3 A9), C3 & 0x1F = 3, and (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Coverage mask of one line of text, in sub-pixels, with its pen origin.
struct LineMask {
    int width = 0, height = 0;
    int originX = 0, baselineY = 0;  // pen start inside the mask
    double advance = 0;              // sub-pixels
    std::vector<uint8_t> alpha;
};

}  // namespace

struct TextRenderer::Impl {
    FT_Library lib = nullptr;
    FT_Face heavy = nullptr;
    FT_Face label = nullptr;

    FT_Face face(Typeface t) const { return t == Typeface::Heavy ? heavy : label; }

    FT_Face open(const std::string& path) {
        FT_Face f = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &f))
            throw std::runtime_error("FreeType could not open font file " + path);
        return f;
    }

    LineMask render(const std::string& text, Typeface t, double pixelSize) const {
        FT_Face f = face(t);
        // The size is in 26.6 fixed point at 72 dpi, so points equal pixels: 14 sub-pixels gives
        // 896.
        FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
        struct Glyph {
            int x, y, w, h;
            std::vector<uint8_t> bits;
        };
        std::vector<Glyph> glyphs;
        double pen = 0;
        FT_UInt prev = 0;
        // The bounds start at 0..1, so the mask always holds the pen origin and is at least 1×1,
        // even for empty text.
        int minX = 0, maxX = 1, minY = 0, maxY = 1;
        for (char32_t cp : decodeUtf8(text)) {
            FT_UInt index = FT_Get_Char_Index(f, cp);
            // Kerning applies only when both the previous and the current glyph index are nonzero;
            // its 26.6 value is turned into sub-pixels.
            if (prev && index && FT_HAS_KERNING(f)) {
                FT_Vector k;
                if (!FT_Get_Kerning(f, prev, index, FT_KERNING_UNFITTED, &k)) pen += k.x / 64.0;
            }
            prev = index;
            // A glyph that fails to load is skipped and does not move the pen.
            if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) continue;
            const FT_GlyphSlot g = f->glyph;
            const FT_Bitmap& bm = g->bitmap;
            // y is the bitmap's top row relative to the baseline, so it is negative above the
            // baseline.
            Glyph gl{static_cast<int>(std::lround(pen)) + g->bitmap_left, -g->bitmap_top,
                     static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
            gl.bits.resize(static_cast<size_t>(gl.w) * gl.h);
            // Copies row by row because the bitmap's pitch can exceed its width.
            for (int r = 0; r < gl.h; ++r)
                std::copy_n(bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, gl.w,
                            gl.bits.begin() + static_cast<ptrdiff_t>(r) * gl.w);
            // Empty bitmaps, such as spaces, still advance the pen but do not widen the bounds.
            if (gl.w && gl.h) {
                minX = std::min(minX, gl.x);
                maxX = std::max(maxX, gl.x + gl.w);
                minY = std::min(minY, gl.y);
                maxY = std::max(maxY, gl.y + gl.h);
            }
            glyphs.push_back(std::move(gl));
            pen += g->advance.x / 64.0;
        }
        LineMask m;
        m.width = maxX - minX;
        m.height = maxY - minY;
        // These offsets turn glyph coordinates into mask indices; minX = -2 gives originX = 2.
        m.originX = -minX;
        m.baselineY = -minY;
        m.advance = pen;
        m.alpha.assign(static_cast<size_t>(m.width) * m.height, 0);
        for (const Glyph& gl : glyphs)
            for (int r = 0; r < gl.h; ++r)
                for (int c = 0; c < gl.w; ++c) {
                    uint8_t& dst = m.alpha[static_cast<size_t>(gl.y + r + m.baselineY) * m.width +
                                           (gl.x + c + m.originX)];
                    // Taking the maximum keeps the coverage of overlapping glyphs from adding up
                    // past 255.
                    dst = std::max(dst, gl.bits[static_cast<size_t>(r) * gl.w + c]);
                }
        return m;
    }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->lib)) throw std::runtime_error("FreeType could not be initialised");
    // The heavy face prefers DejaVu Sans bold and the label face prefers Liberation Sans Narrow
    // bold; each falls back to the other family.
    impl_->heavy = impl_->open(locateFont({"DejaVu Sans:bold", "Liberation Sans:bold"}));
    impl_->label = impl_->open(locateFont({"Liberation Sans Narrow:bold", "DejaVu Sans:bold"}));
}

// The faces are released before the library that made them.
TextRenderer::~TextRenderer() {
    if (impl_->heavy) FT_Done_Face(impl_->heavy);
    if (impl_->label) FT_Done_Face(impl_->label);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

void TextRenderer::draw(Canvas& canvas, const std::string& text, double x, double y,
                        const TextStyle& style) const {
    const int s = canvas.scale();
    // The style size is in output pixels, so it is multiplied by the canvas scale to get
    // sub-pixels.
    LineMask m = impl_->render(text, style.face, style.size * s);
    // Center moves the pen back by half the advance and Right by all of it.
    double shift = style.align == Align::Left ? 0 : style.align == Align::Center ? m.advance / 2 : m.advance;
    // Pen origin in sub-pixels; u runs along the baseline, v across it.
    const int ox = static_cast<int>(std::lround(x * s)), oy = static_cast<int>(std::lround(y * s));
    // Normalises the turn count to 0..3 even when it is negative, so -1 becomes 3.
    const int turns = ((style.quarterTurns % 4) + 4) % 4;
    const int sw = canvas.width() * s, sh = canvas.height() * s;
    for (int v = 0; v < m.height; ++v)
        for (int u = 0; u < m.width; ++u) {
            uint8_t a = m.alpha[static_cast<size_t>(v) * m.width + u];
            if (!a) continue;
            int du = u - m.originX - static_cast<int>(std::lround(shift));
            int dv = v - m.baselineY;
            int px = ox, py = oy;
            switch (turns) {
                case 0: px += du; py += dv; break;
                // One counter-clockwise turn maps the baseline direction u to upward (py
                // decreases) and v to the right.
                case 1: px += dv; py -= du; break;
                case 2: px -= du; py -= dv; break;
                default: px -= dv; py += du; break;
            }
            // Sub-pixels outside the canvas are dropped.
            if (px < 0 || py < 0 || px >= sw || py >= sh) continue;
            Rgb& dst = canvas.sub(px, py);
            dst = mix(dst, style.colour, a / 255.f * style.opacity);
        }
}

}  // namespace bp
