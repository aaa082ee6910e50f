#pragma once

#include <string>

namespace vcl {

// The program's clipboard. It holds text in memory for now; a backend that
// can reach the system clipboard is the place to connect it to that later.
class TClipboard {
public:
    const std::string& AsText() const { return FText; }
    void SetAsText(const std::string& text) { FText = text; }

private:
    std::string FText;
};

// The one clipboard of the program.
TClipboard& Clipboard();

}
