#pragma once

#include "vcl/graphics/Font.h"

#include <algorithm>
#include <string>

namespace vcl {

// A stretch of a row between tabs, drawn by one call of the text renderer X
// pixels from the row's start.
struct TTextPiece {
    std::string Text;
    int X = 0;
};

// Where a tab takes the pen: to the next stop after it, the stops Interval
// pixels apart from a row's start.
class TTabStops {
public:
    TTabStops() = default;
    explicit TTabStops(int interval) : FInterval(std::max(1, interval)) {}
    // The platform's text boxes by default: a stop every 32 dialog units,
    // eight average character widths of the box's font.
    static TTabStops ForFont(const TFont& font);

    int Interval() const { return FInterval; }
    int Next(int x) const { return (x / FInterval + 1) * FInterval; }

    // Walks bytes [begin, end) of text with the pen at x. Each stretch
    // without a tab goes to piece(from, to, x), which measures (and perhaps
    // draws) it and returns its width; each tab moves the pen to the next
    // stop. Returns where the pen ends.
    template <typename TPieceFunction>
    int Walk(const std::string& text, int begin, int end, int x, TPieceFunction&& piece) const
    {
        while (begin < end) {
            size_t tab = text.find('\t', static_cast<size_t>(begin));
            int stop = tab == std::string::npos ? end : std::min(end, static_cast<int>(tab));
            if (stop > begin)
                x += piece(begin, stop, x);
            if (stop < end) {
                x = Next(x);
                ++stop;
            }
            begin = stop;
        }
        return x;
    }

private:
    int FInterval = 1;
};

}
