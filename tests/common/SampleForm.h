#pragma once

#include "vcl/controls/Button.h"
#include "vcl/forms/Form.h"

// A form captioned "Sample" at (100, 100), 300 × 200, owned by the
// application, with a button "&Next" at (10, 20), 75 × 25; not yet shown.
struct TSampleForm {
    vcl::TForm* Form;
    vcl::TButton* Button;
};
TSampleForm MakeSampleForm();
