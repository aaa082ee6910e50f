#pragma once

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Color.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless screen with an application on it, for as long as it lives. The
// screen's size, its input and pictures are in screen pixels; at a scale
// above 1 the application works in logical pixels of scale × scale of them,
// and the desktop draws its task bar and frames at that scale too.
class HeadlessDesktop {
public:
    HeadlessDesktop(int screenWidth, int screenHeight, int scale = 1);
    ~HeadlessDesktop();
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    vcl::backend::THeadlessBackend& HeadlessScreen() const { return *FBackend; }
    // The screen pixel at the top left of a logical point on the screen.
    vcl::TPoint OnScreen(vcl::TPoint logical) const { return {logical.X * FScale, logical.Y * FScale}; }

private:
    vcl::backend::THeadlessBackend* FBackend;
    int FScale;
    std::unique_ptr<vcl::TApplication> FApplication;
};

// A fresh headless desktop for each test.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int screenWidth = 1024, int screenHeight = 768, int scale = 1);

    vcl::backend::THeadlessBackend& HeadlessScreen() const { return FDesktop.HeadlessScreen(); }
    vcl::TPoint OnScreen(vcl::TPoint logical) const { return FDesktop.OnScreen(logical); }
    // Handles everything waiting (input, posted messages, paints, due timers).
    void Process() { vcl::Application->ProcessMessages(); }
    // Advances the virtual clock and handles what became due.
    void Advance(int ms);
    // Writes the screen to the test output folder; returns the file's path.
    std::string Snapshot(const std::string& name) const;

    // Input at screen pixels, each followed by handling what it caused.
    void MoveTo(vcl::TPoint screen);
    void ClickAt(vcl::TPoint screen);
    void ClickOn(const vcl::TControl* control);
    void Tap(unsigned key, unsigned modifiers = 0);

    // The painted colour of a (logical) point of the control, from its form's back buffer as of the last paint.
    vcl::TColor PixelOf(const vcl::TControl* control, int x, int y) const;
    // The colour the screen shows at a screen point, all windows composited.
    vcl::TColor ScreenPixel(vcl::TPoint screen) const;

private:
    HeadlessDesktop FDesktop;
};
