#pragma once

#include "vcl/core/Types.h"

#include <vector>

namespace vcl {

class TCustomForm;

// The screen and the forms of the application, in creation order.
class TScreen {
public:
    // The whole screen; popups and drop-downs are kept inside it.
    TRect DesktopRect() const;
    int Width() const { return DesktopRect().Width(); }
    int Height() const { return DesktopRect().Height(); }
    TRect WorkAreaRect() const;
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(static_cast<size_t>(index)); }
    TCustomForm* ActiveForm() const;

    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);

private:
    std::vector<TCustomForm*> FForms;
};

extern TScreen* Screen;

}
