#include "vcl/graphics/FontconfigFaces.h"
#include "vcl/graphics/PackagedFaces.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// Every face the table finds is the file fontconfig picks for the same
// family and style, so that text looks the same whichever way it was found.
TEST(PackagedFaces, FindTheFilesFontconfigPicks)
{
    TFontconfig fontconfig;
    int found = 0;
    for (const char* family :
        {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        for (int style = 0; style < 4; ++style) {
            const bool bold = style & 1;
            const bool italic = style & 2;
            std::optional<TFaceMatch> face = FindPackagedFace(family, bold, italic);
            if (!face)
                continue;
            ++found;
            std::optional<TFaceMatch> picked = fontconfig.Find(family, bold, italic);
            ASSERT_TRUE(picked) << family;
            EXPECT_EQ(face->File, picked->File) << family << " bold " << bold << " italic " << italic;
            EXPECT_EQ(face->Index, 0);
            EXPECT_FALSE(face->Embolden || face->Oblique);
        }
    }
    // The build's packages install at least the regular and bold faces of both sans families.
    EXPECT_GE(found, 4);
}

TEST(PackagedFaces, NamesMatchWithoutCaseAndOnlyWhole)
{
    ASSERT_TRUE(FindPackagedFace("dejavu SANS", false, false));
    EXPECT_EQ(FindPackagedFace("dejavu SANS", false, false)->File, FindPackagedFace("DejaVu Sans", false, false)->File);
    for (const char* family : {"DejaVu", "DejaVu Sans Bold", "Arial", "Tahoma", ""})
        EXPECT_FALSE(FindPackagedFace(family, false, false)) << family;
}

}
