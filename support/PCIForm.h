#pragma once

#include "vcl/core/Events.h"
#include "vcl/forms/Form.h"

#include <string>

namespace vcl {
class TButton;
class TMemo;
}

// The installed-cards window: one line per card the driver reports, and a
// Close button (also pressed by Esc). It opens as soon as it is created,
// before the supporter fills in the list.
class TPCIForm : public vcl::TForm {
public:
    // Builds and shows the window with an empty list; closeClick becomes the Close button's OnClick.
    TPCIForm(vcl::TComponent* owner, const std::string& cardName, vcl::TNotifyEvent closeClick);
    VCL_CLASS_NAME(TPCIForm)

    vcl::TMemo* PCIMemo = nullptr;
    vcl::TButton* CloseButton = nullptr;
};
