#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace vcl {

// Orders names ignoring letter case, for the look-up tables of descriptions
// where class, property, handler and resource names ignore case.
struct TTextLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

}
