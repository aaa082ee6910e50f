/*
 * Per-type settings kept in one table indexed by THighlightType, plus an ident map built once, on
 * first use, that pairs each Ident with its row index.
 */
#include "board/HighlightType.h"

namespace {

// In the order of THighlightType.
const THighlightTypeInfo kTypes[] = {
    {"htOptions", 0x00FF0000, 0.25f, 0.5f, 1.0f, "&Options", "Options", {"&Help"}},
    {"htSettings", 0x0000FFFF, 0.5f, 0.75f, 1.0f, "&Settings", "Settings", {"&Calibration", "&Options", "&Help"}},
    {"htCalibration", 0x000000FF, 0.5f, 0.75f, 1.0f, "&Calibration", "Calibration", {"&Options", "&Help"}},
};

}

// No range check: type must be one of the declared enumerators.
const THighlightTypeInfo& HighlightTypeInfo(THighlightType type) { return kTypes[type]; }

const vcl::TIdentMap& HighlightTypeIdents()
{
    static const vcl::TIdentMap idents = [] {
        vcl::TIdentMap map;
        for (const THighlightTypeInfo& info : kTypes)
            map.push_back({info.Ident, static_cast<int>(&info - kTypes)});
        return map;
    }();
    return idents;
}
