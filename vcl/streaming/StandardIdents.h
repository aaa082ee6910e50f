#pragma once

#include "vcl/streaming/IdentMap.h"

namespace vcl {

// The names that descriptions use for the library's enumerations, sets and
// named values.
const TIdentMap& AlignIdents();
const TIdentMap& AnchorIdents();
const TIdentMap& BevelCutIdents();
const TIdentMap& BorderStyleIdents();
const TIdentMap& PositionIdents();
const TIdentMap& WindowStateIdents();
const TIdentMap& FormStyleIdents();
// The plain colours, clNone and the system colours (clBtnFace...).
const TIdentMap& ColorIdents();
const TIdentMap& CharsetIdents();
const TIdentMap& FontStyleIdents();
const TIdentMap& AlignmentIdents();
const TIdentMap& TextLayoutIdents();
const TIdentMap& ComboBoxStyleIdents();

}
