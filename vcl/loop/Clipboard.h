#pragma once

#include <string>

namespace vcl {

// The program's clipboard. Text copied is kept here for pasting and offered
// to other programs as the desktop's clipboard; text the user selects is
// offered as the desktop's primary selection. Both go out with LF line ends,
// as desktop programs expect them.
class TClipboard {
public:
    const std::string& AsText() const { return FText; }
    void SetAsText(const std::string& text);
    // The text the user has just selected with the mouse or the keys.
    void SetSelectedText(const std::string& text);

private:
    std::string FText;
};

// The one clipboard of the program.
TClipboard& Clipboard();

}
