/*
 * Reads the "&" access marks in captions, either stripping them for display or finding the marked
 * letter.
 */
#include "vcl/controls/Hotkey.h"

#include <cctype>

namespace vcl {

std::string StripHotkey(const std::string& caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // A lone trailing "&" is dropped, so "Save && &Exit" gives "Save & Exit".
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

char HotkeyLetter(const std::string& caption)
{
    // The loop stops one short of the end, so a trailing "&" marks nothing; "a&&&B" skips the pair
    // and returns 'b'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

std::string AltKeyName(char letter) { return std::string("<Alt>") + letter; }

}
