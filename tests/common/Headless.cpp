#include "common/Headless.h"

#include "vcl/forms/Form.h"

#include <cstdlib>
#include <filesystem>

HeadlessTest::HeadlessTest(int screenWidth, int screenHeight)
{
    auto backend = std::make_unique<vcl::backend::THeadlessBackend>(screenWidth, screenHeight);
    FBackend = backend.get();
    vcl::backend::SetBackend(std::move(backend));
    FApplication = std::make_unique<vcl::TApplication>();
}

HeadlessTest::~HeadlessTest()
{
    FApplication.reset();
    vcl::backend::SetBackend(nullptr);
}

void HeadlessTest::Advance(int ms)
{
    FBackend->AdvanceClock(ms);
    Process();
}

std::string HeadlessTest::Snapshot(const std::string& name) const
{
    const char* dir = std::getenv("MDQ_TEST_OUTPUT");
    std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    std::string path = (folder / (name + ".png")).string();
    FBackend->SavePng(path);
    return path;
}

void HeadlessTest::MoveTo(vcl::TPoint screen)
{
    FBackend->MoveMouse(screen.X, screen.Y);
    Process();
}

void HeadlessTest::ClickAt(vcl::TPoint screen)
{
    FBackend->Click(screen.X, screen.Y);
    Process();
}

void HeadlessTest::ClickOn(const vcl::TControl* control)
{
    ClickAt(control->ClientToScreen({control->Width() / 2, control->Height() / 2}));
}

void HeadlessTest::Tap(unsigned key, unsigned modifiers)
{
    FBackend->TapKey(key, modifiers);
    Process();
}

vcl::TColor HeadlessTest::PixelOf(const vcl::TControl* control, int x, int y) const
{
    vcl::TPoint o = control->SurfaceOrigin();
    return vcl::PixelToColor(control->Host()->Surface().ScanLine(o.Y + y)[o.X + x]);
}

vcl::TColor HeadlessTest::ScreenPixel(vcl::TPoint screen) const
{
    vcl::TBitmap composite;
    FBackend->Composite(composite);
    return vcl::PixelToColor(composite.ScanLine(screen.Y)[screen.X]);
}
