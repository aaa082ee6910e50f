#include "vcl/graphics/FontEngine.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/TextEncoding.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/FaceFile.h"
#include "vcl/graphics/FontconfigFaces.h"
#include "vcl/graphics/InstalledFaces.h"
#include "vcl/graphics/PackagedFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vcl {

namespace {

struct TGlyph {
    int Left = 0; // from the pen position to the first column
    int Top = 0; // from the baseline up to the first row
    int Width = 0;
    int Rows = 0;
    int Advance = 0;
    // Measuring text needs only the advance; the coverage is rendered when
    // the glyph is first drawn (at scale 2 the layout size's glyphs never are).
    bool Rendered = false;
    std::vector<std::uint8_t> Coverage;
};

// A face at one pixel size, with the glyphs rendered at that size, by glyph
// index: the characters a face lacks share its one missing-glyph box.
struct TSizedFace {
    FT_Face Face = nullptr;
    FT_Size Size = nullptr;
    bool Embolden = false;
    bool Oblique = false;
    TFontMetrics Metrics;
    std::unordered_map<FT_UInt, TGlyph> Glyphs;
};

size_t GlyphBytes(const TGlyph& glyph) { return sizeof(TGlyph) + glyph.Coverage.size(); }

std::string Lowered(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// fontconfig maps the classic dialog faces to DejaVu Sans, which is far wider than they were;
// these faces have nearly the classic metrics.
std::string SubstituteFamily(const std::string& name)
{
    static const std::map<std::string, std::string> kSubstitutes = {
        {"ms sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"verdana", "DejaVu Sans"},
    };
    auto it = kSubstitutes.find(Lowered(name));
    return it != kSubstitutes.end() ? it->second : name;
}

int CeilPixels(FT_Pos value) { return static_cast<int>(std::ceil(static_cast<double>(value) / 64.0)); }

TFontMetrics ComputeMetrics(FT_Face face)
{
    TFontMetrics m;
    const FT_Size_Metrics& sm = face->size->metrics;
    bool scalable = FT_IS_SCALABLE(face);
    FT_Pos ascender = scalable ? FT_MulFix(face->ascender, sm.y_scale) : sm.ascender;
    FT_Pos descender = scalable ? FT_MulFix(face->descender, sm.y_scale) : sm.descender;
    m.Ascent = CeilPixels(ascender);
    m.Descent = CeilPixels(-descender);
    m.LineHeight = m.Ascent + m.Descent;
    if (!scalable) {
        m.UnderlinePosition = std::max(0, m.Descent / 2);
        m.StrikeOutPosition = m.Ascent / 3;
        return m;
    }
    double position = -static_cast<double>(FT_MulFix(face->underline_position, sm.y_scale)) / 64.0;
    double thickness = static_cast<double>(FT_MulFix(face->underline_thickness, sm.y_scale)) / 64.0;
    m.UnderlineThickness = std::max(1, static_cast<int>(std::lround(thickness)));
    // The underline is centred on the face's underline position and kept inside the descent.
    int top = static_cast<int>(std::lround(position - m.UnderlineThickness / 2.0));
    m.UnderlinePosition = std::clamp(top, 0, std::max(0, m.Descent - m.UnderlineThickness));
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
        m.StrikeOutPosition = static_cast<int>(std::lround(static_cast<double>(FT_MulFix(os2->yStrikeoutPosition, sm.y_scale)) / 64.0));
    else
        m.StrikeOutPosition = m.Ascent / 3;
    return m;
}

std::uint8_t Blend(std::uint32_t foreground, std::uint32_t background, unsigned coverage)
{
    return static_cast<std::uint8_t>((foreground * coverage + background * (255 - coverage) + 127) / 255);
}

}

struct TFontEngine::Impl {
    FT_Library Library = nullptr;
    // The faces this program maps its families to are found at their
    // packaged paths; fontconfig is loaded and its configuration read only
    // when one is missing, or from the start when the environment names a
    // configuration of its own.
    bool UsePackaged = false;
    TFontconfig Fontconfig;
    std::map<std::pair<std::string, int>, FT_Face> Faces;
    std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<TSizedFace>> SizedFaces;
    // From the font's name, bold and italic flags and height to its face; null when none is usable.
    std::map<std::tuple<std::string, unsigned, int>, TSizedFace*> Lookup;
    // What the glyphs of all sized faces hold.
    size_t GlyphCacheBytes = 0;
    // The installed font files, listed at the first fallback that gets so far.
    std::optional<std::vector<std::string>> Installed;
    // The families whose fallback face was said.
    std::set<std::string> Said;

    ~Impl()
    {
        for (auto& entry : SizedFaces)
            FT_Done_Size(entry.second->Size);
        for (auto& entry : Faces)
            FT_Done_Face(entry.second);
        if (Library)
            FT_Done_FreeType(Library);
    }

    // The face a family and style is drawn with: the packaged file, else fontconfig's choice.
    std::optional<TFaceMatch> Match(const std::string& family, bool bold, bool italic)
    {
        if (UsePackaged) {
            if (std::optional<TFaceMatch> packaged = FindPackagedFace(family, bold, italic))
                return packaged;
        }
        return Fontconfig.Find(family, bold, italic);
    }

    // When that face cannot be used: fontconfig's choice, then every face it
    // knows, closest first, then every installed face; which one is said
    // once a family.
    TSizedFace* Fallback(const std::string& family, bool bold, bool italic, int height, const std::optional<TFaceMatch>& failed)
    {
        std::vector<TFaceMatch> candidates;
        if (std::optional<TFaceMatch> chosen = Fontconfig.Find(family, bold, italic))
            candidates.push_back(std::move(*chosen));
        for (TFaceMatch& known : Fontconfig.Candidates(family, bold, italic))
            candidates.push_back(std::move(known));
        if (!Installed)
            Installed = InstalledFaceFiles();
        for (const std::string& file : *Installed)
            candidates.push_back({file, 0, bold, italic});
        for (const TFaceMatch& candidate : candidates) {
            if (failed && candidate.File == failed->File && candidate.Index == failed->Index)
                continue;
            TSizedFace* sized = Usable(candidate, height);
            if (!sized)
                continue;
            if (Said.insert(family).second)
                std::fprintf(stderr, "%s: no usable face for \"%s\"%s; drawing it with %s\n", program_invocation_short_name,
                    family.c_str(), failed ? (" in " + failed->File).c_str() : "", candidate.File.c_str());
            return sized;
        }
        return nullptr;
    }

    // The face at that height, when it draws: a face that loads but puts no
    // ink for plain letters (a file cut short or spoilt) cannot be used.
    TSizedFace* Usable(const TFaceMatch& match, int height)
    {
        auto existing = SizedFaces.find({match.File, match.Index, height, match.Embolden, match.Oblique});
        TSizedFace* sized = existing != SizedFaces.end() ? existing->second.get() : CreateSized(match, height);
        if (!sized)
            return nullptr;
        for (const char32_t letter : {U'x', U'A', U'0'}) {
            if (FT_Get_Char_Index(sized->Face, letter) == 0)
                continue;
            const TGlyph& glyph = Glyph(*sized, letter, true);
            if (glyph.Advance > 0 && std::any_of(glyph.Coverage.begin(), glyph.Coverage.end(), [](std::uint8_t a) { return a != 0; }))
                return sized;
        }
        return nullptr;
    }

    FT_Face Face(const std::string& file, int index)
    {
        auto key = std::make_pair(file, index);
        auto it = Faces.find(key);
        if (it != Faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (!Library || OpenFaceFile(Library, file, index, &face) != 0)
            face = nullptr;
        Faces.emplace(key, face);
        return face;
    }

    // A height in quarter pixels, as the font's height is in pixels.
    TSizedFace* CreateSized(const TFaceMatch& match, int height)
    {
        FT_Face face = Face(match.File, match.Index);
        if (!face)
            return nullptr;
        auto sized = std::make_unique<TSizedFace>();
        sized->Face = face;
        sized->Embolden = match.Embolden;
        sized->Oblique = match.Oblique;
        if (FT_New_Size(face, &sized->Size) != 0)
            return nullptr;
        FT_Activate_Size(sized->Size);
        FT_Error error = 0;
        if (!FT_IS_SCALABLE(face)) {
            int best = 0;
            for (int i = 1; i < face->num_fixed_sizes; ++i) {
                if (std::abs(4 * face->available_sizes[i].height - std::abs(height)) < std::abs(4 * face->available_sizes[best].height - std::abs(height)))
                    best = i;
            }
            error = face->num_fixed_sizes > 0 ? FT_Select_Size(face, best) : 1;
        } else if (height < 0) {
            // The classic negative height is the em height.
            FT_Size_RequestRec request{};
            request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
            // Within the pixel sizes FT_Set_Pixel_Sizes allows.
            request.width = request.height = std::clamp<FT_Long>(static_cast<FT_Long>(-height) * 16, 64, 0xFFFFL * 64);
            error = FT_Request_Size(face, &request);
        } else {
            // A positive height is the cell: ascender − descender.
            FT_Size_RequestRec request{};
            request.type = FT_SIZE_REQUEST_TYPE_CELL;
            request.height = static_cast<FT_Long>(height) * 16;
            error = FT_Request_Size(face, &request);
        }
        if (error != 0) {
            FT_Done_Size(sized->Size);
            return nullptr;
        }
        sized->Metrics = ComputeMetrics(face);
        TSizedFace* result = sized.get();
        SizedFaces[{match.File, match.Index, height, match.Embolden, match.Oblique}] = std::move(sized);
        return result;
    }

    // The face at scale × the font's height.
    TSizedFace* Resolve(const TFont& font, TScale scale = {})
    {
        int height = (font.Height() != 0 ? font.Height() : -11) * scale.QuarterCount();
        unsigned styles = font.Style() & (fsBold | fsItalic);
        auto key = std::make_tuple(Lowered(font.Name()), styles, height);
        auto it = Lookup.find(key);
        if (it != Lookup.end())
            return it->second;
        const std::string family = SubstituteFamily(font.Name());
        const bool bold = (styles & fsBold) != 0;
        const bool italic = (styles & fsItalic) != 0;
        const std::optional<TFaceMatch> match = Match(family, bold, italic);
        TSizedFace* sized = match ? Usable(*match, height) : nullptr;
        if (!sized)
            sized = Fallback(family, bold, italic, height, match);
        Lookup.emplace(key, sized);
        return sized;
    }

    // The glyph of a character, loaded at the first use and rendered at the
    // first that needs its coverage. When the cache would outgrow its bytes,
    // every face's glyphs are dropped and loaded again as they are used; the
    // glyph returned stays valid until the next call.
    const TGlyph& Glyph(TSizedFace& sized, char32_t cp, bool withCoverage)
    {
        FT_Face face = sized.Face;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        auto it = sized.Glyphs.find(index);
        if (it != sized.Glyphs.end()) {
            if (it->second.Rendered || !withCoverage)
                return it->second;
            GlyphCacheBytes -= GlyphBytes(it->second);
            sized.Glyphs.erase(it);
        }
        TGlyph glyph = Load(sized, index, withCoverage);
        const size_t bytes = GlyphBytes(glyph);
        if (GlyphCacheBytes + bytes > GlyphCacheLimit) {
            for (auto& entry : SizedFaces)
                entry.second->Glyphs.clear();
            GlyphCacheBytes = 0;
        }
        GlyphCacheBytes += bytes;
        return sized.Glyphs.emplace(index, std::move(glyph)).first->second;
    }

    static TGlyph Load(TSizedFace& sized, FT_UInt index, bool withCoverage)
    {
        TGlyph glyph;
        glyph.Rendered = withCoverage;
        FT_Activate_Size(sized.Size);
        FT_Face face = sized.Face;
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0)
            return glyph;
        FT_GlyphSlot slot = face->glyph;
        if (sized.Embolden)
            FT_GlyphSlot_Embolden(slot);
        if (sized.Oblique)
            FT_GlyphSlot_Oblique(slot);
        glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (!withCoverage)
            return glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0)
            return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            return glyph;
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        glyph.Width = static_cast<int>(bitmap.width);
        glyph.Rows = static_cast<int>(bitmap.rows);
        glyph.Coverage.resize(static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Rows));
        for (int y = 0; y < glyph.Rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < glyph.Width; ++x) {
                std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                    ? row[x]
                    : static_cast<std::uint8_t>((row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0);
                glyph.Coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.Width) + static_cast<size_t>(x)] = value;
            }
        }
        return glyph;
    }
};

TFontEngine& TFontEngine::Instance()
{
    static TFontEngine engine;
    return engine;
}

TFontEngine::TFontEngine() : FImpl(new Impl)
{
    if (FT_Init_FreeType(&FImpl->Library) != 0)
        FImpl->Library = nullptr;
    FImpl->UsePackaged = !std::getenv("FONTCONFIG_FILE") && !std::getenv("FONTCONFIG_PATH");
}

TFontEngine::~TFontEngine() { delete FImpl; }

TFontMetrics TFontEngine::Metrics(const TFont& font)
{
    TSizedFace* sized = FImpl->Resolve(font);
    return sized ? sized->Metrics : TFontMetrics{0, 0, 0, 0, 0, 0};
}

int TFontEngine::TextWidth(const TFont& font, const std::string& text)
{
    TSizedFace* sized = FImpl->Resolve(font);
    if (!sized)
        return 0;
    // Summed wide: a long enough text at the largest size passes INT_MAX.
    std::int64_t width = 0;
    for (size_t i = 0; i < text.size();)
        width += FImpl->Glyph(*sized, NextCodePoint(text, i), false).Advance;
    return static_cast<int>(std::min<std::int64_t>(width, INT_MAX));
}

void TFontEngine::DrawText(TBitmap& surface, const TRect& clip, int x, int baselineY, const TFont& font, const std::string& text,
    TScale scale)
{
    TSizedFace* layout = FImpl->Resolve(font);
    TSizedFace* sized = scale.IsOne() ? layout : FImpl->Resolve(font, scale);
    TRect area = clip.Intersect({0, 0, surface.Width(), surface.Height()});
    if (!layout || !sized || area.IsEmpty())
        return;
    std::uint32_t colour = ColorToPixel(font.Color());
    std::uint32_t red = (colour >> 16) & 0xFF;
    std::uint32_t green = (colour >> 8) & 0xFF;
    std::uint32_t blue = colour & 0xFF;
    // A glyph's ink starts less than an em left of its pen position, so past
    // the clip's right edge by an em nothing more can show.
    const int em = scale.Edge(std::abs(font.Height() != 0 ? font.Height() : 11));
    // Pen positions are those of scale 1, mapped.
    int logicalPen = 0;
    int pen = x;
    for (size_t i = 0; i < text.size() && pen <= area.Right + em;) {
        const char32_t cp = NextCodePoint(text, i);
        // The advance is read first: the next glyph asked for may drop the cache.
        const int advance = FImpl->Glyph(*layout, cp, false).Advance;
        const TGlyph& glyph = FImpl->Glyph(*sized, cp, true);
        int left = pen + glyph.Left;
        int top = baselineY - glyph.Top;
        logicalPen += advance;
        pen = x + scale.Edge(logicalPen);
        TRect box = TRect{left, top, left + glyph.Width, top + glyph.Rows}.Intersect(area);
        for (int y = box.Top; y < box.Bottom; ++y) {
            std::uint32_t* line = surface.ScanLine(y);
            const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<size_t>(y - top) * static_cast<size_t>(glyph.Width);
            for (int px = box.Left; px < box.Right; ++px) {
                unsigned a = coverage[px - left];
                if (a == 0)
                    continue;
                std::uint32_t old = line[px];
                line[px] = (static_cast<std::uint32_t>(Blend(red, (old >> 16) & 0xFF, a)) << 16)
                    | (static_cast<std::uint32_t>(Blend(green, (old >> 8) & 0xFF, a)) << 8) | Blend(blue, old & 0xFF, a);
            }
        }
    }
    // Rules stand where they stand at scale 1, as the underlined access keys of laid-out text do.
    const TFontMetrics& m = layout->Metrics;
    auto rule = [&](int top) {
        TRect bar = TRect{x, top, pen, top + m.UnderlineThickness * scale.LineWidth()}.Intersect(area);
        for (int y = bar.Top; y < bar.Bottom; ++y)
            std::fill(surface.ScanLine(y) + bar.Left, surface.ScanLine(y) + bar.Right, colour);
    };
    if (font.Style() & fsUnderline)
        rule(baselineY + scale.Edge(m.UnderlinePosition));
    if (font.Style() & fsStrikeOut)
        rule(baselineY - scale.Edge(m.StrikeOutPosition));
}

std::size_t TFontEngine::CachedGlyphBytes() const { return FImpl->GlyphCacheBytes; }

void TFontEngine::CheckAvailable(const TFont& font)
{
    if (!FImpl->Resolve(font))
        throw Exception("No usable font found for \"" + font.Name() + "\"");
}

}
