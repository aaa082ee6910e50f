#pragma once

#include "vcl/controls/CustomMemo.h"
#include "vcl/core/Strings.h"
#include "vcl/text/TextWrap.h"

#include <string>

namespace vcl {

class TMemo;

// The memo's lines; every change lays the memo out again and repaints it.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* memo) : FMemo(memo) {}

protected:
    void Changed() override;

private:
    TMemo* FMemo;
};

// A multi-line text box (see TCustomMemo) of plain lines in the control's
// font, one line height a row.
class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner);
    VCL_CLASS_NAME(TMemo)

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const override { return FLines; }
    const TTextWrap& Layout() const override { return FWrap; }
    // The lines joined with CR LF between them.
    std::string Text() const;
    void SetText(const std::string& text) { FLines.SetText(text); }
    void Clear() { FLines.Clear(); }

    // How many rows fit in the text area (at least one), rows past the end counted too.
    int VisibleRows() const override;

protected:
    void BuildLayout() override;
    void PaintRow(TCanvas& canvas, int row, int y, bool showSelection) override;
    TTextPos ReplaceText(TTextPos from, TTextPos to, const std::string& text) override;

private:
    friend class TMemoStrings;

    void LinesChanged();

    TMemoStrings FLines;
    TTextWrap FWrap;
    // Inside an edit the lines change several times; the layout waits for the end.
    bool FEditing = false;
};

}
