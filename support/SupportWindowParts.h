#pragma once

#include "vcl/core/Events.h"

#include <string>

namespace vcl {
class TButton;
class TForm;
class TMemo;
}

// The parts the technical-support and installed-cards windows share.

// A read-only text list at (8, 8), 305 × 89, with a vertical scroll bar, on form.
vcl::TMemo* AddTextMemo(vcl::TForm* form, const std::string& name);
// The "Close" button at (left, 105), 73 × 25, first in the tab order; Esc presses it too.
vcl::TButton* AddCloseButton(vcl::TForm* form, int left, vcl::TNotifyEvent onClick);
