#include "app/MainForm.h"
#include "resources/Resources.h"
#include "vcl/app/Application.h"
#include "vcl/backend/sdl/SdlBackend.h"
#include "vcl/graphics/FontEngine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
{
    // Xlib's input method reads the locale's compose table (thousands of
    // sequences for typing accented letters) while SDL starts: over half of
    // SDL's start-up. This program takes no typed text (its text boxes are
    // read-only, its lists take single letters), so an empty table serves.
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    std::string error;
    auto backend = vcl::backend::CreateSdlBackend(error);
    if (!backend) {
        std::fprintf(stderr, "mdq20-setup: %s\n", error.c_str());
        return 1;
    }
    vcl::backend::SetBackend(std::move(backend));
    int status = 0;
    try {
        vcl::TFont font;
        vcl::TFontEngine::Instance().CheckAvailable(font);
        vcl::TApplication application;
        vcl::Application->Initialize();
        vcl::TIcon icon;
        if (icon.LoadFromPngData(resources::AppIconPng()))
            vcl::Application->SetIcon(icon);
        vcl::Application->CreateForm(MainForm);
        vcl::Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mdq20-setup: %s\n", e.what());
        status = 1;
    }
    vcl::backend::SetBackend(nullptr);
    return status;
}
