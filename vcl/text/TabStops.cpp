#include "vcl/text/TabStops.h"

#include "vcl/graphics/FontEngine.h"

namespace vcl {

TTabStops TTabStops::ForFont(const TFont& font)
{
    // The average character width as the platform's dialog units take it: the 52 Latin letters' width over 52, rounded.
    int letters = TFontEngine::Instance().TextWidth(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return TTabStops(8 * ((letters + 26) / 52));
}

}
