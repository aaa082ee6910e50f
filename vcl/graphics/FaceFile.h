#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace vcl {

// Opens a face of a font file as FT_New_Face does, but reads the file as
// FreeType asks for its parts instead of mapping it whole: the pages of a
// mapped file stay resident (most of a 700 KB face for a few hundred glyphs),
// while FreeType keeps only the tables it uses and reads each glyph's outline
// when it loads the glyph.
FT_Error OpenFaceFile(FT_Library library, const std::string& path, int index, FT_Face* face);

}
