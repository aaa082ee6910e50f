#pragma once

#include <string>

namespace vcl {

// The bytes [Begin, End) of a word in a line of text.
struct TWordSpan {
    int Begin = 0;
    int End = 0;
};

// The word a double click at offset selects: the run of characters of the
// same kind as the one at offset, or before it at the end of the line. The
// kinds are word characters (letters, digits, the underscore and every
// non-ASCII character), blanks (space and tab) and the other marks. An empty
// line has an empty span.
TWordSpan WordAt(const std::string& text, int offset);

// Where Ctrl+Right and Ctrl+Left take the caret within a line: the start of
// the next run that is not blank, or the line's end; the start of the run
// before offset that is not blank, or the line's start.
int NextWordStart(const std::string& text, int offset);
int PrevWordStart(const std::string& text, int offset);

}
