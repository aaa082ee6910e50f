#pragma once

#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"
#include "vcl/text/Alignment.h"
#include "vcl/text/TextLines.h"

#include <optional>
#include <string>
#include <vector>

namespace vcl {

// Character settings of a stretch of rich text. What the text leaves open (no
// face, no size, no colour) comes from the showing control's Font; the styles
// are always the text's own.
struct TRichCharFormat {
    std::string FontName;
    int HalfPoints = 0; // size in half-points; 0 leaves it open
    std::optional<TColor> Color;
    TFontStyles Style = 0;
    friend bool operator==(const TRichCharFormat&, const TRichCharFormat&) = default;
};

// Text in UTF-8 with one format.
struct TRichRun {
    std::string Text;
    TRichCharFormat Format;
    friend bool operator==(const TRichRun&, const TRichRun&) = default;
};

struct TRichParagraph {
    // Neighbouring runs differ in format; an empty paragraph has no runs.
    std::vector<TRichRun> Runs;
    // The format at the paragraph's end, which sizes an empty paragraph and
    // is what text typed at the end takes.
    TRichCharFormat MarkFormat;
    TAlignment Alignment = taLeftJustify;

    std::string Text() const;
    int Size() const;
    // The format of the text just before offset (of the first run at 0).
    TRichCharFormat FormatAt(int offset) const;
    // Appends text in a format, joining it to the last run when the formats match.
    void Append(const std::string& text, const TRichCharFormat& format);
};

// Formatted text: paragraphs of runs. Positions are a paragraph index and a
// byte offset into the paragraph's text.
class TRichDocument {
public:
    std::vector<TRichParagraph> Paragraphs;

    int Count() const { return static_cast<int>(Paragraphs.size()); }
    // Replaces a..b (a before b) with text, whose CR LF, LF or CR start new
    // paragraphs. Inserted text takes the format before a. Returns the
    // position after the inserted text.
    TTextPos Replace(TTextPos a, TTextPos b, const std::string& text);
    // Makes the paragraphs' texts equal lines. Paragraphs at the start and at
    // the end whose text is unchanged keep their formats; new ones take the
    // format at the end of the paragraph before them.
    void SetLines(const std::vector<std::string>& lines);
};

}
