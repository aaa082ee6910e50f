#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Font.h"
#include "vcl/streaming/ValueConversion.h"

#include <climits>

namespace vcl {

// The ranges of the integer properties that descriptions set. A value
// outside its property's range is a fault of the description (EReadError
// with its line), so no component computes with an absurd number.

// Values only stored, compared or passed on, never computed with: Tag, colours.
inline constexpr TIntRange rgAnyInt{INT_MIN, INT_MAX};
// Left and Top of controls and forms.
inline constexpr TIntRange rgPosition{-MaxCoordinate, MaxCoordinate};
// Widths, heights, size limits and other lengths in pixels.
inline constexpr TIntRange rgLength{0, MaxCoordinate};
// Font.Height in pixels and Font.Size in points, both signed.
inline constexpr TIntRange rgFontHeight{-TFont::MaxHeight, TFont::MaxHeight};
inline constexpr TIntRange rgFontSize{-TFont::MaxSize, TFont::MaxSize};
// A byte: character sets, channel counts.
inline constexpr TIntRange rgByte{0, 255};
// Places in a list or in the tab order, -1 for none.
inline constexpr TIntRange rgIndex{-1, 32767};
// How many items a list shows at once.
inline constexpr TIntRange rgCount{0, 32767};
// The pixels per inch a description was made at.
inline constexpr TIntRange rgPixelsPerInch{1, 9600};

}
