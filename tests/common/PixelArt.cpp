/*
 * Turns a bitmap into rows of characters, one per pixel, so tests can compare pictures as strings.
 * Any colour outside the six named ones becomes '?', so a near-miss shade never passes for a named
 * colour.
 */
#include "common/PixelArt.h"

#include "vcl/graphics/Color.h"

using namespace vcl;

std::vector<std::string> Picture(const TBitmap& bitmap)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            switch (PixelToColor(bitmap.ScanLine(y)[x])) {
            case clWhite: row += '.'; break;
            case clBlack: row += '#'; break;
            case clGray: row += 'g'; break;
            case clYellow: row += 'y'; break;
            case clRed: row += 'r'; break;
            case clBlue: row += 'b'; break;
            default: row += '?'; break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}
