#include "vcl/controls/DisabledText.h"

namespace vcl {

void DrawDisabledText(TCanvas& canvas, const std::string& text, TRect r, TTextFlags flags)
{
    TRect light = r.Offset(1, 1);
    canvas.Font.SetColor(clBtnHighlight);
    canvas.DrawText(text, light, flags);
    canvas.Font.SetColor(clBtnShadow);
    canvas.DrawText(text, r, flags);
}

}
