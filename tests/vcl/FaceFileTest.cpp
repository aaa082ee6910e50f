/*
 * Checks OpenFaceFile against FreeType's own FT_New_Face. For packaged DejaVu and Liberation
 * faces, regular and bold, both faces must report the same glyph count and render five characters
 * to identical bitmaps. For paths that hold no font, it must fail, leave the face null and leave
 * no file open. The fixture gives each test its own FreeType library, set up and torn down around
 * it.
 */
#include "vcl/graphics/FaceFile.h"
#include "vcl/graphics/PackagedFaces.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

class FaceFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&FLibrary), 0); }
    void TearDown() override { FT_Done_FreeType(FLibrary); }

    // The coverage of a glyph rendered at a size, with its advance in front.
    static std::vector<int> Rendered(FT_Face face, char32_t character)
    {
        // Both faces are rendered at the same 17-pixel size with light hinting, so any difference
        // in the vector comes from the face itself.
        FT_Set_Pixel_Sizes(face, 0, 17);
        if (FT_Load_Char(face, character, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
            return {};
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        std::vector<int> out{static_cast<int>(face->glyph->advance.x), static_cast<int>(bitmap.width),
            static_cast<int>(bitmap.rows)};
        // Rows are indexed by the bitmap's pitch, which can exceed its width, so padding bytes at
        // row ends are left out.
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x)
                out.push_back(bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x]);
        return out;
    }

    FT_Library FLibrary = nullptr;
};

// Counts this process's open descriptors. Both counts are taken the same way, so descriptors held
// by the counting itself cancel out when they are compared.
int OpenFiles()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Read part by part, a face gives the same glyphs as the file mapped whole.
TEST_F(FaceFileTest, GlyphsMatchTheFaceFreeTypeMapsItself)
{
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        for (bool bold : {false, true}) {
            const std::optional<TFaceMatch> match = FindPackagedFace(family, bold, false);
            ASSERT_TRUE(match) << family;
            FT_Face read = nullptr;
            FT_Face mapped = nullptr;
            ASSERT_EQ(OpenFaceFile(FLibrary, match->File, 0, &read), 0) << match->File;
            ASSERT_EQ(FT_New_Face(FLibrary, match->File.c_str(), 0, &mapped), 0) << match->File;
            EXPECT_EQ(read->num_glyphs, mapped->num_glyphs);
            for (char32_t character : {U'A', U'g', U'\u00E9', U'\u2014', U'\u20AC'}) {
                const std::vector<int> got = Rendered(read, character);
                // An empty vector means FT_Load_Char failed, so this keeps two equal failures from
                // passing as a match.
                EXPECT_FALSE(got.empty()) << match->File << " U+" << static_cast<unsigned>(character);
                EXPECT_EQ(got, Rendered(mapped, character)) << match->File << " U+" << static_cast<unsigned>(character);
            }
            FT_Done_Face(read);
            FT_Done_Face(mapped);
        }
    }
}

// A path that is no font file gives an error and no face; the file is closed again.
TEST_F(FaceFileTest, WhatIsNoFontGivesAnError)
{
    const std::string text = testing::TempDir() + "face_file_not_a_font.txt";
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("not a font at all, only some words of text\n", file);
    std::fclose(file);
    const std::string empty = testing::TempDir() + "face_file_empty.ttf";
    std::fclose(std::fopen(empty.c_str(), "w"));
    const int openBefore = OpenFiles();
    // The four paths are a text file, an empty file, a directory and a path that does not exist.
    for (const std::string& path : {text, empty, testing::TempDir(), testing::TempDir() + "face_file_missing.ttf"}) {
        FT_Face face = nullptr;
        EXPECT_NE(OpenFaceFile(FLibrary, path, 0, &face), 0) << path;
        EXPECT_EQ(face, nullptr) << path;
    }
    EXPECT_EQ(OpenFiles(), openBefore);
    std::remove(text.c_str());
    std::remove(empty.c_str());
}

}
