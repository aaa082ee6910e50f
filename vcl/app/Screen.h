#pragma once

#include "vcl/core/Types.h"

#include <vector>

namespace vcl {

class TCustomForm;

// The screen and the forms of the application, in creation order.
class TScreen {
public:
    int Width() const;
    int Height() const;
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
