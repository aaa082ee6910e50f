#pragma once

#include "vcl/controls/Form.h"

// A window of the setup supporter: a blank form built in code. Turning its
// AutoSize on fits it to its content the way the classic platform does: the
// visible controls move so that the smallest left and the smallest top among
// them become 0, and the client area takes their extent.
class TSupportForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    VCL_CLASS_NAME(TSupportForm)

    // Called by TControl::SetBounds while AutoSize is on.
    bool CanAutoSize(int& newWidth, int& newHeight) override;
};
