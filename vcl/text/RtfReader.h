#pragma once

#include "vcl/text/RichDocument.h"

#include <string_view>

namespace vcl {

// Whether text is an RTF document: it starts with "{\rtf".
bool IsRtf(std::string_view text);

// Reads RTF into formatted paragraphs. It understands the font and colour
// tables, \f, \fs, \cf, \b, \i, \ul, \strike, \plain, \pard, \ql, \qc, \qr,
// \par and \line, \tab and the named punctuation (\emdash, \bullet, quotes),
// \'hh in Windows-1252, \u with its \uc fallback, and the escapes \{ \} \\.
// Unknown control words are ignored and unknown destinations ({\* ...} and
// the document's non-text parts) skipped whole. Malformed input is read as
// far as it makes sense; reading stops where the outermost group closes. A
// paragraph break at the very end does not start another paragraph.
TRichDocument ReadRtf(std::string_view rtf);

}
