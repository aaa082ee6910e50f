#include "vcl/controls/DisabledText.h"

namespace vcl {

void DrawDisabledText(TCanvas& canvas, const std::string& text, TRect r, TTextFlags flags)
{
    // The high-contrast look's grey text is readable as it is; an embossed light copy would smear it.
    if (SystemContrast() == ctHigh) {
        canvas.Font.SetColor(clGrayText);
        canvas.DrawText(text, r, flags);
        return;
    }
    TRect light = r.Offset(1, 1);
    canvas.Font.SetColor(clBtnHighlight);
    canvas.DrawText(text, light, flags);
    canvas.Font.SetColor(clBtnShadow);
    canvas.DrawText(text, r, flags);
}

}
