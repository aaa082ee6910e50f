#include "common/SampleForm.h"

#include "vcl/forms/Application.h"

TSampleForm MakeSampleForm()
{
    // The application owns the form and the form owns the button; SetParent puts the button on the
    // form, which is left hidden.
    auto* form = new vcl::TForm(vcl::Application);
    form->SetCaption("Sample");
    form->SetBounds(100, 100, 300, 200);
    auto* button = new vcl::TButton(form);
    button->SetCaption("&Next");
    button->SetBounds(10, 20, 75, 25);
    button->SetParent(form);
    return {form, button};
}
