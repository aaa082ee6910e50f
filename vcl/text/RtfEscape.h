#pragma once

#include <string>

namespace vcl {

// UTF-8 plain text as RTF text that reads back as the same characters in any
// group it is put into: \, { and } escaped, a tab as \tab, other control
// characters (line breaks among them) as spaces, and every character beyond
// ASCII as \u with a "?" fallback (the document's \uc must be 1), a pair of
// them for one beyond U+FFFF.
std::string RtfEscaped(const std::string& text);

}
