#pragma once

#include "vcl/core/Object.h"
#include "vcl/graphics/Color.h"

#include <functional>
#include <string>

namespace vcl {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

constexpr int DEFAULT_CHARSET = 1;
constexpr int ScreenPixelsPerInch = 96;

// Font settings of a control or canvas. A negative Height is the character
// height in pixels (without internal leading), a positive one the cell height;
// Size is in points at 96 pixels per inch. Heights are clamped to
// ±MaxHeight pixels and sizes to ±MaxSize points (ten inches), so no text
// costs more to render than a screen can show of it.
class TFont : public TObject {
public:
    VCL_CLASS_NAME(TFont)

    static constexpr int MaxSize = 720;
    static constexpr int MaxHeight = MaxSize * ScreenPixelsPerInch / 72;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    int Charset() const { return FCharset; }
    void SetCharset(int charset) { FCharset = charset; }

    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;

    std::function<void(TFont*)> OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    int FCharset = DEFAULT_CHARSET;
};

}
