/*
 * Case-insensitive text comparison for class-name checks, and rounding to the nearest integer with
 * halves to the even one.
 */
#include "vcl/core/Object.h"

#include "vcl/core/Types.h"

#include <cctype>
#include <cmath>

namespace vcl {

bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared byte by byte; the cast to unsigned char keeps bytes above 0x7F a valid argument
        // of std::tolower.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool TObject::ClassNameIs(const std::string& name) const { return SameText(ClassName(), name); }

// std::nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}
