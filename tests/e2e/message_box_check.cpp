// A window whose button asks a question in a message box, on the
// accessibility bus from the start: accessibility.py reads the box and answers
// it through the bus as a screen reader would, while the box's modal loop
// runs. The window's caption then names the answer.

#include "vcl/access/LoopAccessHost.h"
#include "vcl/access/atk/AtkBridge.h"
#include "vcl/backend/x11/X11Backend.h"
#include "vcl/controls/Button.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"

#include <cstdio>
#include <string>

using namespace vcl;

int main()
{
    std::string error;
    auto x11 = backend::CreateX11Backend(error);
    if (!x11) {
        std::fprintf(stderr, "message_box_check: %s\n", error.c_str());
        return 1;
    }
    backend::SetBackend(std::move(x11));
    {
        TApplication application;
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetCaption("Question");
        form->SetBounds(100, 100, 240, 120);
        auto* ask = new TButton(form);
        ask->SetCaption("&Ask");
        ask->SetBounds(80, 40, 75, 25);
        ask->SetParent(form);
        ask->OnClick = [form](TObject*) {
            const int answer = Application->MessageBox(
                "Keep the new settings & restart?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
            form->SetCaption(answer == IDYES ? "Answered Yes" : answer == IDNO ? "Answered No" : "Answered Cancel");
        };
        access::TLoopAccessHost host;
        access::TAtkBridge bridge(host);
        bridge.Start();
        Application->Run();
    }
    backend::SetBackend(nullptr);
    return 0;
}
