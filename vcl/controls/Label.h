#pragma once

#include "vcl/controls/GraphicControl.h"

namespace vcl {

// Horizontal placement of text in a control.
// Vertical placement of a label's block of text.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A windowless text. The caption may hold line breaks (CR LF); "&" marks an
// access letter unless ShowAccelChar is off. With AutoSize the label takes the
// size its text needs whenever the caption or the font changes: the widest
// line by all lines, or with WordWrap its own width by the wrapped lines. An
// aligned label keeps the side its parent gives it and sizes the other.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    VCL_CLASS_NAME(TLabel)
    TAccessRole AccessRole() const override { return arLabel; }
    // The caption as shown, one phrase: without access-key marks only where
    // they are marks, its lines joined by blanks.
    std::string AccessName() const override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);

    // Called by TControl::SetBounds while AutoSize is on: the text's size, kept
    // as given while the label is being loaded.
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    // Called by the form reader after loading; sizes the label to its text.
    void Loaded() override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    TTextFlags TextFlags() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};

}
