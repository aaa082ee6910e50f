#pragma once

#include <string>

namespace vcl {

// Captions mark their access letter with "&"; "&&" is a plain ampersand.

// The caption without access-key marks: "&&" becomes "&", a single "&" goes.
std::string StripHotkey(const std::string& caption);
// The lower-case access letter, or 0 when the caption marks none.
char HotkeyLetter(const std::string& caption);
// A key with Alt held, as assistive technology names it: "<Alt>s".
std::string AltKeyName(char letter);

}
