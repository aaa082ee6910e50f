/*
 * Builds a headless screen, wraps it in a scaling backend, installs that as the program's backend
 * and creates the application on it. The test fixture sends input, clock steps and snapshots to
 * that screen, and handles messages after each so the test sees the effects. The desktop keeps a
 * raw pointer to the screen after the owning pointer has been moved into the scaling backend.
 * Pixel reads come from a control's back buffer at surface scale, or from a composite of all
 * windows in screen pixels.
 */
#include "common/Headless.h"

#include "vcl/backend/ScaledBackend.h"
#include "vcl/forms/Form.h"

#include <cstdlib>
#include <filesystem>

HeadlessDesktop::HeadlessDesktop(int screenWidth, int screenHeight, vcl::TScale scale)
    : FScale(scale)
{
    // The raw pointer is taken before the unique pointer is moved away below, and it is used only
    // while that backend stays installed.
    auto backend = std::make_unique<vcl::backend::THeadlessBackend>(screenWidth, screenHeight, scale.Edge(40));
    FBackend = backend.get();
    using vcl::backend::TFrameKind;
    for (TFrameKind kind : {TFrameKind::Sizeable, TFrameKind::Single, TFrameKind::Dialog, TFrameKind::ToolWindow,
             TFrameKind::SizeToolWindow}) {
        // Each frame kind's border extents are read back and written again through the desktop's
        // scale, so frames are drawn at that scale too.
        vcl::backend::TFrameExtents fe = FBackend->FrameExtents(kind);
        FBackend->SetFrameExtents(kind, {scale.Edge(fe.Left), scale.Edge(fe.Top), scale.Edge(fe.Right), scale.Edge(fe.Bottom)});
    }
    // Wrapped also at scale 1, as the program's screen is: the desktop may change the scale later.
    vcl::backend::SetBackend(std::make_unique<vcl::backend::TScaledBackend>(std::move(backend), scale));
    FApplication = std::make_unique<vcl::TApplication>();
}

HeadlessDesktop::~HeadlessDesktop()
{
    // The application goes first, while the backend it was created on is still installed; once the
    // backend is cleared, FBackend must not be used.
    FApplication.reset();
    vcl::backend::SetBackend(nullptr);
}

HeadlessTest::HeadlessTest(int screenWidth, int screenHeight, vcl::TScale scale)
    : FDesktop(screenWidth, screenHeight, scale)
{
}

void HeadlessTest::Advance(int ms)
{
    // The clock moves first so that the Process below finds the timers that have just become due.
    HeadlessScreen().AdvanceClock(ms);
    Process();
}

std::string HeadlessTest::Snapshot(const std::string& name) const
{
    const char* dir = std::getenv("MDQ_TEST_OUTPUT");
    // MDQ_TEST_OUTPUT wins when it is set, otherwise the system temp folder is used; for example,
    // name "menu" becomes <folder>/menu.png.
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
    // Clicks the control's centre: a 75 × 25 button uses client point (37, 12), which is mapped to
    // logical screen coordinates and then to screen pixels by OnScreen.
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
    const vcl::TScale scale = host->SurfaceScale();
    // The control's point is offset by its origin in the host surface before the surface scale is
    // applied, so this reads what the form last painted, not what the screen shows.
    return vcl::PixelToColor(host->Surface().ScanLine(scale.Edge(o.Y + y))[scale.Edge(o.X + x)]);
}

vcl::TColor HeadlessTest::ScreenPixel(vcl::TPoint screen) const
{
    // The bitmap is built anew on each call from all windows; the point is in screen pixels and
    // must lie on the screen.
    vcl::TBitmap composite;
    HeadlessScreen().Composite(composite);
    return vcl::PixelToColor(composite.ScanLine(screen.Y)[screen.X]);
}
