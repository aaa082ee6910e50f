#include "common/Headless.h"

#include "vcl/backend/ScaledBackend.h"
#include "vcl/forms/Form.h"

#include <cstdlib>
#include <filesystem>

HeadlessDesktop::HeadlessDesktop(int screenWidth, int screenHeight, int scale)
    : FScale(scale)
{
    auto backend = std::make_unique<vcl::backend::THeadlessBackend>(screenWidth, screenHeight, 40 * scale);
    FBackend = backend.get();
    using vcl::backend::TFrameKind;
    for (TFrameKind kind : {TFrameKind::Sizeable, TFrameKind::Single, TFrameKind::Dialog, TFrameKind::ToolWindow,
             TFrameKind::SizeToolWindow}) {
        vcl::backend::TFrameExtents fe = FBackend->FrameExtents(kind);
        FBackend->SetFrameExtents(kind, {fe.Left * scale, fe.Top * scale, fe.Right * scale, fe.Bottom * scale});
    }
    vcl::backend::SetBackend(vcl::backend::WithScale(std::move(backend), scale));
    FApplication = std::make_unique<vcl::TApplication>();
}

HeadlessDesktop::~HeadlessDesktop()
{
    FApplication.reset();
    vcl::backend::SetBackend(nullptr);
}

HeadlessTest::HeadlessTest(int screenWidth, int screenHeight, int scale)
    : FDesktop(screenWidth, screenHeight, scale)
{
}

void HeadlessTest::Advance(int ms)
{
    HeadlessScreen().AdvanceClock(ms);
    Process();
}

std::string HeadlessTest::Snapshot(const std::string& name) const
{
    const char* dir = std::getenv("MDQ_TEST_OUTPUT");
    std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    std::string path = (folder / (name + ".png")).string();
    HeadlessScreen().SavePng(path);
    return path;
}

void HeadlessTest::MoveTo(vcl::TPoint screen)
{
    HeadlessScreen().MoveMouse(screen.X, screen.Y);
    Process();
}

void HeadlessTest::ClickAt(vcl::TPoint screen)
{
    HeadlessScreen().Click(screen.X, screen.Y);
    Process();
}

void HeadlessTest::ClickOn(const vcl::TControl* control)
{
    ClickAt(OnScreen(control->ClientToScreen({control->Width() / 2, control->Height() / 2})));
}

void HeadlessTest::Tap(unsigned key, unsigned modifiers)
{
    HeadlessScreen().TapKey(key, modifiers);
    Process();
}

vcl::TColor HeadlessTest::PixelOf(const vcl::TControl* control, int x, int y) const
{
    vcl::TPoint o = control->SurfaceOrigin();
    vcl::TControlHost* host = control->Host();
    int scale = host->SurfaceScale();
    return vcl::PixelToColor(host->Surface().ScanLine((o.Y + y) * scale)[(o.X + x) * scale]);
}

vcl::TColor HeadlessTest::ScreenPixel(vcl::TPoint screen) const
{
    vcl::TBitmap composite;
    HeadlessScreen().Composite(composite);
    return vcl::PixelToColor(composite.ScanLine(screen.Y)[screen.X]);
}
