/*
 * Tests TFont's value rules and TFontEngine's measuring. TFont turns points into a negative pixel
 * height at 96 per inch, clamps heights to TFont::MaxHeight and calls OnChange once per real
 * change. The engine singleton maps classic family names to metric-compatible faces, measures text
 * and line metrics, and bounds its glyph cache. When fontconfig offers no face, it falls back to
 * an installed one.
 */
#include "vcl/core/Exceptions.h"
#include "vcl/core/TextEncoding.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/FontEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vcl;

namespace {

// The default height of -11 is the 8-point height, so MakeFont(name) keeps the default size.
TFont MakeFont(const std::string& name, int height = -11, TFontStyles style = 0)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

TEST(Font, SizeAndHeightConvertAt96PixelsPerInch)
{
    struct Case {
        int Points, Height;
    };
    // Height = -round(points * 96 / 72), halves away from zero.
    for (Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{14, -19}, Case{0, 0}}) {
        TFont font;
        // For example, 8 pt × 96 / 72 = 10.67, which rounds to 11 and is negated to -11. Zero
        // stays zero, and Size reads the points back exactly.
        font.SetSize(c.Points);
        EXPECT_EQ(font.Height(), c.Height) << c.Points << " pt";
        EXPECT_EQ(font.Size(), c.Points) << c.Points << " pt";
    }
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
}

// Every int reaches the font; the result is clamped to ten inches either way.
TEST(Font, HeightsAndSizesAreClampedToTenInches)
{
    struct Case {
        int Points, Height;
    };
    // INT_MAX, INT_MIN and 1610612736 cannot be multiplied by 96 within an int, yet each must
    // still clamp. 721 pt gives 961.3 px and is cut to 960, while 720 pt is exactly 960 × 72 / 96.
    for (Case c : {Case{1610612736, -960}, Case{INT_MAX, -960}, Case{INT_MIN, 960}, Case{721, -960}, Case{720, -960},
             Case{-720, 960}}) {
        TFont font;
        font.SetSize(c.Points);
        EXPECT_EQ(font.Height(), c.Height) << c.Points << " points";
        // Size is read back from the clamped height: -(-960) × 72 / 96 = 720.
        EXPECT_EQ(font.Size(), -c.Height * 72 / 96) << c.Points << " points";
    }
    // Heights set directly beyond ±960 are clamped toward their own sign, including INT_MIN, whose
    // negation would overflow.
    for (Case c : {Case{0, INT_MIN}, Case{0, -2147483647}, Case{0, -961}, Case{0, INT_MAX}, Case{0, 961}}) {
        TFont font;
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Height(), c.Height < 0 ? -TFont::MaxHeight : TFont::MaxHeight) << c.Height;
    }
    EXPECT_EQ(TFont::MaxHeight, 960);
}

TEST(Font, ChangesAreReportedOnlyWhenAValueChanges)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&](TFont* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    // These calls repeat the defaults, with 8 pt being the -11 already set, so none of them may
    // fire OnChange.
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetSize(8);
    font.SetColor(clWindowText);
    font.SetStyle(0);
    EXPECT_EQ(changes, 0);
    font.SetName("Verdana");
    font.SetSize(10);
    font.SetColor(clRed);
    font.SetStyle(fsBold);
    EXPECT_EQ(changes, 4);
}

TEST(Font, AssignCopiesEverythingAndReportsOnce)
{
    TFont source = MakeFont("Tahoma", -13, fsBold | fsItalic);
    source.SetColor(clNavy);
    TFont target;
    int changes = 0;
    target.OnChange = [&](TFont*) { ++changes; };
    target.Assign(source);
    EXPECT_TRUE(target.SameAs(source));
    EXPECT_EQ(target.Height(), -13);
    EXPECT_EQ(target.Color(), clNavy);
    EXPECT_EQ(target.Style(), fsBold | fsItalic);
    EXPECT_EQ(changes, 1);
    // Assigning a font that is already equal changes nothing, so it reports nothing.
    target.Assign(source);
    EXPECT_EQ(changes, 1);
    // Family names compare as the platform compares them: case-insensitively.
    EXPECT_TRUE(MakeFont("tahoma", -13, fsBold | fsItalic).SameAs(MakeFont("TAHOMA", -13, fsBold | fsItalic)));
    // A height that differs by one pixel is enough to make two fonts unequal.
    EXPECT_FALSE(MakeFont("Tahoma").SameAs(MakeFont("Tahoma", -12)));
}

TEST(FontEngine, ClassicFamiliesUseMetricCloseFaces)
{
    TFontEngine& engine = TFontEngine::Instance();
    const std::string text = "Display 0123 Jumper";
    int liberation = engine.TextWidth(MakeFont("Liberation Sans"), text);
    int dejaVu = engine.TextWidth(MakeFont("DejaVu Sans"), text);
    // The two reference widths must differ; otherwise mapping to either face would pass every
    // equality below.
    ASSERT_NE(liberation, dejaVu);
    EXPECT_EQ(engine.TextWidth(MakeFont("MS Sans Serif"), text), liberation);
    EXPECT_EQ(engine.TextWidth(MakeFont("ms sans serif"), text), liberation);
    EXPECT_EQ(engine.TextWidth(MakeFont("Tahoma"), text), liberation);
    EXPECT_EQ(engine.TextWidth(MakeFont("Verdana"), text), dejaVu);
}

TEST(FontEngine, DefaultFontMeasuresLikeADialogFont)
{
    TFontEngine& engine = TFontEngine::Instance();
    TFont font;
    int width = engine.TextWidth(font, "Display");
    EXPECT_GE(width, 30);
    EXPECT_LE(width, 45);
    TFontMetrics metrics = engine.Metrics(font);
    EXPECT_EQ(metrics.LineHeight, metrics.Ascent + metrics.Descent);
    EXPECT_GE(metrics.LineHeight, 12);
    EXPECT_LE(metrics.LineHeight, 15);
    EXPECT_GT(metrics.Descent, 0);
    EXPECT_EQ(engine.TextWidth(font, ""), 0);
}

TEST(FontEngine, HeightSignSelectsEmOrCellHeight)
{
    TFontEngine& engine = TFontEngine::Instance();
    for (int height : {11, 16, 20, 33}) {
        // A positive height is the cell; each of ascent and descent rounds up by under a pixel.
        int cell = engine.Metrics(MakeFont("Liberation Sans", height)).LineHeight;
        EXPECT_GE(cell, height) << height;
        EXPECT_LE(cell, height + 1) << height;
        // A negative height is the em, smaller than the cell of the same number.
        EXPECT_GT(engine.Metrics(MakeFont("Liberation Sans", -height)).LineHeight, cell) << height;
    }
    EXPECT_GT(engine.TextWidth(MakeFont("Liberation Sans", -22), "Display"), engine.TextWidth(MakeFont("Liberation Sans", -11), "Display"));
}

TEST(FontEngine, BoldIsWiderThanRegular)
{
    TFontEngine& engine = TFontEngine::Instance();
    for (const char* name : {"MS Sans Serif", "Verdana"})
        EXPECT_GT(engine.TextWidth(MakeFont(name, -11, fsBold), "Display Settings"), engine.TextWidth(MakeFont(name), "Display Settings")) << name;
}

TEST(FontEngine, MalformedUtf8MeasuresAsReplacementCharacters)
{
    TFontEngine& engine = TFontEngine::Instance();
    TFont font;
    // The replacement string is measured once, so each malformed case can be compared against
    // exactly one such width.
    int replacement = engine.TextWidth(font, "\xEF\xBF\xBD");
    EXPECT_EQ(engine.TextWidth(font, "a\xB1"), engine.TextWidth(font, "a") + replacement);
    EXPECT_EQ(engine.TextWidth(font, "\xC2"), replacement);
    // The two-byte string, which is well formed, must measure as its own character and not as a
    // replacement.
    EXPECT_NE(engine.TextWidth(font, "\xC2\xB1"), replacement);
}

// Text in hundreds of characters at the largest size, as a label or a rich
// text at its largest can hold, keeps the cache within its bytes; characters
// the face lacks all share its one missing-glyph box.
TEST(FontEngine, TheGlyphCacheStaysWithinItsBytes)
{
    TFontEngine& engine = TFontEngine::Instance();
    const TFont huge = MakeFont("Verdana", -TFont::MaxHeight);
    std::string text;
    // The three ranges add 94, 57 and 64 characters, 215 glyphs in all at the largest height.
    for (char32_t ch = 0x21; ch < 0x7F; ++ch)
        AppendUtf8(text, ch);
    for (char32_t ch = 0x391; ch < 0x3CA; ++ch)
        AppendUtf8(text, ch);
    for (char32_t ch = 0x410; ch < 0x450; ++ch)
        AppendUtf8(text, ch);
    TBitmap surface(64, 64);
    engine.DrawText(surface, {0, 0, 64, 64}, 0, 48, huge, text);
    // More than 200 glyphs averaging over a quarter em gives 200 × 960 / 4 = 48000 pixels, which
    // shows the large glyphs were really measured.
    EXPECT_GT(engine.TextWidth(huge, text), 200 * TFont::MaxHeight / 4);
    EXPECT_LE(engine.CachedGlyphBytes(), TFontEngine::GlyphCacheLimit);

    std::string missing;
    // 0xE190 − 0xE000 = 400 private-use code points, each one expected to be missing from the
    // face.
    for (char32_t ch = 0xE000; ch < 0xE190; ++ch)
        AppendUtf8(missing, ch);
    std::string one;
    AppendUtf8(one, 0xE000);
    // Measuring one first puts the missing-glyph box in the cache, so the byte count taken next
    // already includes it and must not grow for the other 399.
    const int single = engine.TextWidth(huge, one);
    const std::size_t before = engine.CachedGlyphBytes();
    EXPECT_EQ(engine.TextWidth(huge, missing), 400 * single);
    EXPECT_EQ(engine.CachedGlyphBytes(), before);
}

TEST(FontEngine, AvailableFontPassesTheCheck)
{
    EXPECT_NO_THROW(TFontEngine::Instance().CheckAvailable(TFont{}));
    EXPECT_NO_THROW(TFontEngine::Instance().CheckAvailable(MakeFont("Verdana", 14, fsBold)));
}

// A family outside the packaged faces still goes through fontconfig's aliases:
// "Arial" is drawn with Liberation Sans, as "Tahoma" is, not with whatever the
// packaged faces hold closest.
TEST(FontEngine, FamiliesOutsideTheMappedOnesFollowFontconfigAliases)
{
    TFontEngine& engine = TFontEngine::Instance();
    const std::string text = "Jumper settings 0123456789";
    // Tahoma and Verdana must measure differently, or Arial matching Tahoma would prove nothing
    // about which face it got.
    ASSERT_NE(engine.TextWidth(MakeFont("Tahoma", -14), text), engine.TextWidth(MakeFont("Verdana", -14), text));
    EXPECT_EQ(engine.TextWidth(MakeFont("Arial", -14), text), engine.TextWidth(MakeFont("Tahoma", -14), text));
    EXPECT_EQ(engine.TextWidth(MakeFont("Arial", -14, fsBold), text),
              engine.TextWidth(MakeFont("Tahoma", -14, fsBold), text));
}

// Runs in a fresh process whose fontconfig knows no fonts at all: the text
// is drawn with an installed face, which is said once.
TEST(FontEngineDeathTest, WithoutFontconfigFacesAnInstalledFaceIsUsedAndNamed)
{
    // The threadsafe style re-runs the test binary for the child, so the engine singleton is
    // created fresh under the new FONTCONFIG_FILE.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string config = testing::TempDir() + "/no-fonts.conf";
    // The child writes a config with no fonts and checks Tahoma at two heights. It exits 0 only if
    // text still measures wider than zero. The regex requires stderr to end with the fallback
    // notice naming a file under /usr/share/fonts.
    EXPECT_EXIT(
        {
            FILE* file = std::fopen(config.c_str(), "w");
            std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
            std::fclose(file);
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            TFontEngine& engine = TFontEngine::Instance();
            engine.CheckAvailable(MakeFont("Tahoma"));
            engine.CheckAvailable(MakeFont("Tahoma", -20));
            std::exit(engine.TextWidth(MakeFont("Tahoma"), "Settings") > 0 ? 0 : 3);
        },
        testing::ExitedWithCode(0), "no usable face for \"Liberation Sans\"; drawing it with /usr/share/fonts/[^\n]*\n$");
}

}
