/*
 * Stores the transparency flag and raises OnChange only when the value actually changes.
 */
#include "vcl/graphics/Graphic.h"

namespace vcl {

void TGraphic::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

}
