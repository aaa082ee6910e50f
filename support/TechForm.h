#pragma once

#include "vcl/core/Events.h"
#include "vcl/forms/Form.h"

#include <string>

namespace vcl {
class TButton;
class TMemo;
}

// The technical-support window: a read-only text on how to get help from the
// company, and a Close button (also pressed by Esc). It starts hidden.
class TTechForm : public vcl::TForm {
public:
    // Builds the window, hidden, showing text; closeClick becomes the Close button's OnClick.
    TTechForm(vcl::TComponent* owner, const std::string& text, vcl::TNotifyEvent closeClick);
    VCL_CLASS_NAME(TTechForm)

    vcl::TMemo* TechMemo = nullptr;
    vcl::TButton* CloseButton = nullptr;
};
