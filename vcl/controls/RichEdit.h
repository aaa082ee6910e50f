#pragma once

#include "vcl/controls/CustomMemo.h"
#include "vcl/core/Strings.h"
#include "vcl/text/RichDocument.h"
#include "vcl/text/RichLayout.h"

#include <iosfwd>
#include <string>

namespace vcl {

class TRichEdit;

// The rich edit's text as lines, one a paragraph. Changing them changes the
// text; paragraphs left as they were keep their formats.
class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TRichEdit* edit) : FEdit(edit) {}

    // Replaces the text with the stream's content, read as the rich edit's
    // LoadFromStream reads it.
    void LoadFromStream(std::istream& stream);

protected:
    void Changed() override;

private:
    TRichEdit* FEdit;
};

// A multi-line text box (see TCustomMemo) showing formatted text: runs of
// text with their own face, size, colour and styles, in paragraphs aligned
// left, centred or right, each row as high as its tallest font. It loads RTF;
// inserted text takes the format before it.
class TRichEdit : public TCustomMemo {
public:
    explicit TRichEdit(TComponent* owner);
    VCL_CLASS_NAME(TRichEdit)

    TRichEditStrings& Lines() { return FLines; }
    const TRichEditStrings& Lines() const override { return FLines; }
    const TRichLayout& Layout() const override { return FLayout; }
    const TRichDocument& Document() const { return FDocument; }
    void SetDocument(const TRichDocument& document);
    // Reads the stream as RTF, or as plain text when PlainText is set or the
    // stream does not start as an RTF document; plain text that is not UTF-8
    // is read as Windows-1252.
    void LoadFromStream(std::istream& stream);

    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }

    // A text box (as the memo, and as the platform's own rich edit reads)
    // whose runs carry the document's faces, sizes, styles and colours.
    TAccessTextRun AccessTextRun(int offset) const override;

protected:
    void BuildLayout() override;
    void PaintRow(TCanvas& canvas, int row, int y, bool showSelection) override;
    TTextPos ReplaceText(TTextPos from, TTextPos to, const std::string& text) override;

private:
    friend class TRichEditStrings;

    void LinesChanged();
    // Copies the paragraphs' texts to Lines.
    void SyncLines();
    void PaintPieces(TCanvas& canvas, int row, int y, const TRect& clip, TColor color);

    TRichEditStrings FLines;
    TRichDocument FDocument;
    TRichLayout FLayout;
    bool FPlainText = false;
    // Set while Lines are being made to follow the document, so they do not change it back.
    bool FSyncing = false;
};

}
