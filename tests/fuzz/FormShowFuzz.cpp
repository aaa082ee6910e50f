// The form reader on any text, and every form it loads shown and painted on
// the headless screen.

#include "FormFuzzInput.h"

#include "vcl/forms/Form.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vcl::TForm* form = LoadFuzzForm(data, size);
    if (!form)
        return 0;
    form->Show();
    vcl::Application->ProcessMessages();
    delete form;
    return 0;
}
