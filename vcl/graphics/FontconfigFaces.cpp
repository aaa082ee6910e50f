/*
 * Loads fontconfig at run time and asks it which font files to use. TLibrary resolves each
 * function by name, and Ready loads the library and its configuration on the first Find or
 * Candidates call. Asked builds the query pattern, and FaceOf turns a result into a file, an index
 * and flags for the weight or slant FreeType must synthesise. Find gives the best match and
 * Candidates the whole sorted list.
 */
#include "vcl/graphics/FontconfigFaces.h"

#include "vcl/core/LoadedLibrary.h"

namespace vcl {

// Each function as fontconfig.h declares it, looked up by its name.
#define MDQ_FONTCONFIG_FUNCTION(name) decltype(&Fc##name) name = Library.Function<decltype(&Fc##name)>("Fc" #name)

// Each member is a function pointer looked up when the struct is built.
struct TFontconfig::TLibrary {
    TLoadedLibrary Library{"libfontconfig.so.1"};
    MDQ_FONTCONFIG_FUNCTION(InitLoadConfigAndFonts);
    MDQ_FONTCONFIG_FUNCTION(ConfigDestroy);
    MDQ_FONTCONFIG_FUNCTION(PatternCreate);
    MDQ_FONTCONFIG_FUNCTION(PatternDestroy);
    MDQ_FONTCONFIG_FUNCTION(PatternAddString);
    MDQ_FONTCONFIG_FUNCTION(PatternAddInteger);
    MDQ_FONTCONFIG_FUNCTION(PatternGetString);
    MDQ_FONTCONFIG_FUNCTION(PatternGetInteger);
    MDQ_FONTCONFIG_FUNCTION(ConfigSubstitute);
    MDQ_FONTCONFIG_FUNCTION(DefaultSubstitute);
    MDQ_FONTCONFIG_FUNCTION(FontMatch);
    MDQ_FONTCONFIG_FUNCTION(FontSort);
    MDQ_FONTCONFIG_FUNCTION(FontSetDestroy);

    // All thirteen functions must resolve, or the library is not used at all.
    bool Complete() const
    {
        return InitLoadConfigAndFonts && ConfigDestroy && PatternCreate && PatternDestroy && PatternAddString
            && PatternAddInteger && PatternGetString && PatternGetInteger && ConfigSubstitute && DefaultSubstitute
            && FontMatch && FontSort && FontSetDestroy;
    }
};

#undef MDQ_FONTCONFIG_FUNCTION

TFontconfig::TFontconfig() = default;

TFontconfig::~TFontconfig()
{
    // FConfig is set only after a complete library was loaded, so FLibrary exists here.
    if (FConfig)
        FLibrary->ConfigDestroy(FConfig);
}

bool TFontconfig::Ready()
{
    // FTried allows a single attempt: after a failed load Ready stays false and nothing is loaded
    // again.
    if (!FTried) {
        FTried = true;
        auto library = std::make_unique<TLibrary>();
        if (library->Complete()) {
            FConfig = library->InitLoadConfigAndFonts();
            // The library is kept once it is complete, even when the configuration fails to load
            // and FConfig stays null.
            FLibrary = std::move(library);
        }
    }
    return FConfig != nullptr;
}

// Needs Ready to have returned true. The caller owns the returned pattern and destroys it. The
// configuration's substitutions and the defaults are applied, so matching sees aliases and
// filled-in properties.
FcPattern* TFontconfig::Asked(const std::string& family, bool bold, bool italic) const
{
    const TLibrary& fc = *FLibrary;
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc.ConfigSubstitute(FConfig, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    return pattern;
}

std::optional<TFaceMatch> TFontconfig::FaceOf(FcPattern* font, bool bold, bool italic) const
{
    const TLibrary& fc = *FLibrary;
    FcChar8* file = nullptr;
    // A result without a file cannot be opened, so it yields no match.
    if (fc.PatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    TFaceMatch match;
    match.File = reinterpret_cast<const char*>(file);
    int index = 0;
    // A face without an index property keeps index 0.
    if (fc.PatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
        match.Index = index;
    // When the family lacks the asked weight or slant, FreeType synthesises it.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    fc.PatternGetInteger(font, FC_WEIGHT, 0, &weight);
    fc.PatternGetInteger(font, FC_SLANT, 0, &slant);
    // Asking bold of a face below demibold, such as a regular one, sets Embolden. Asking italic of
    // a roman face sets Oblique, so a face that is already slanted is not slanted again.
    match.Embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    match.Oblique = italic && slant == FC_SLANT_ROMAN;
    return match;
}

std::optional<TFaceMatch> TFontconfig::Find(const std::string& family, bool bold, bool italic)
{
    if (!Ready())
        return std::nullopt;
    FcPattern* pattern = Asked(family, bold, italic);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FLibrary->FontMatch(FConfig, pattern, &result);
    // The query pattern is no longer needed once matched; the matched font is destroyed after its
    // file has been copied into match.
    FLibrary->PatternDestroy(pattern);
    if (!font)
        return std::nullopt;
    std::optional<TFaceMatch> match = FaceOf(font, bold, italic);
    FLibrary->PatternDestroy(font);
    return match;
}

std::vector<TFaceMatch> TFontconfig::Candidates(const std::string& family, bool bold, bool italic)
{
    std::vector<TFaceMatch> faces;
    if (!Ready())
        return faces;
    FcPattern* pattern = Asked(family, bold, italic);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps every font in the sorted set, closest first; entries without a file are
    // skipped below.
    FcFontSet* sorted = FLibrary->FontSort(FConfig, pattern, FcFalse, nullptr, &result);
    FLibrary->PatternDestroy(pattern);
    if (!sorted)
        return faces;
    for (int i = 0; i < sorted->nfont; ++i) {
        if (std::optional<TFaceMatch> face = FaceOf(sorted->fonts[i], bold, italic))
            faces.push_back(std::move(*face));
    }
    // The set is destroyed only after each file name has been copied into a std::string.
    FLibrary->FontSetDestroy(sorted);
    return faces;
}

}
