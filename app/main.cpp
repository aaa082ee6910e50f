#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/StandardStreams.h"
#include "resources/Resources.h"
#include "vcl/access/AccessSwitch.h"
#include "vcl/access/AppearanceWatch.h"
#include "vcl/backend/x11/X11Backend.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/DesktopLookState.h"
#include "vcl/graphics/FontEngine.h"

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (!OpenClosedStandardStreams())
        return 1;
    // A diagnostic written to a pipe whose reader is gone is lost, and the
    // program goes on: the write fails instead of raising SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    vcl::TraceStartup("main");
    if (const auto status = HandleCommandLine(argc, argv))
        return *status;
    std::string error;
    auto backend = vcl::backend::CreateX11Backend(error);
    if (!backend) {
        std::fprintf(stderr, "mdq20-setup: %s\n", error.c_str());
        return 1;
    }
    vcl::backend::SetBackend(std::move(backend));
    vcl::TraceStartup("connection");
    int status = 0;
    try {
        vcl::TFont font;
        vcl::TFontEngine::Instance().CheckAvailable(font);
        vcl::TraceStartup("fonts");
        vcl::TApplication application;
        vcl::Application->Initialize();
        // Asked before the main window is built, so that the answer often comes before its first frame.
        vcl::access::TAppearanceWatch appearance(vcl::ApplyPortalAppearance);
        vcl::TIcon icon;
        if (icon.LoadFromPngData(resources::AppIconPng()))
            vcl::Application->SetIcon(icon);
        vcl::TraceStartup("icon");
        vcl::Application->CreateForm(MainForm);
        vcl::TraceStartup("main window built from its description");
        vcl::access::TAccessSwitch access(MDQ20_ACCESS_MODULE);
        vcl::Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mdq20-setup: %s\n", e.what());
        status = 1;
    }
    vcl::backend::SetBackend(nullptr);
    return status;
}
