#pragma once

#include "vcl/core/Accessible.h"

#include <glib.h>

#include <string>
#include <utility>
#include <vector>

namespace vcl::access {

// Where a screen reader's reading units begin and end in an object's text,
// in characters: the text split at every boundary of one kind gives the
// units that ATK's text-at/before/after-offset calls hand out.
enum class TTextUnit {
    Character,
    WordStart, // a word with the blanks after it
    WordEnd, // the blanks before a word with the word
    SentenceStart,
    SentenceEnd,
    LineStart, // a line as the screen shows it, with its line break
    LineEnd, // the line break before a line, with the line
    Paragraph, // the text between line breaks, with its line break
};

// The text of an object as characters, and its unit boundaries.
class TTextBoundaries {
public:
    explicit TTextBoundaries(const TAccessible& object);

    int Length() const { return static_cast<int>(FText.size()); }
    // The unit that holds offset, the one before it and the one after it;
    // an empty span at the text's edge when there is none. At the end of the
    // text the unit is the last one (no character for Character).
    std::pair<int, int> At(TTextUnit unit, int offset) const;
    std::pair<int, int> Before(TTextUnit unit, int offset) const;
    std::pair<int, int> After(TTextUnit unit, int offset) const;

private:
    // Every boundary of the unit, ascending, 0 and the length included.
    std::vector<int> Boundaries(TTextUnit unit) const;
    // The index of the unit [b[i], b[i + 1]) that holds offset.
    static size_t UnitIndex(const std::vector<int>& boundaries, int offset);
    bool IsWordChar(int offset) const;

    const TAccessible& FObject;
    std::vector<gunichar> FText;
};

}
