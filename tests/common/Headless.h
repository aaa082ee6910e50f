#pragma once

#include "vcl/backend/headless/HeadlessBackend.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Color.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh headless screen and application for each test.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int screenWidth = 1024, int screenHeight = 768);
    ~HeadlessTest() override;

    vcl::backend::THeadlessBackend& Screen() { return *FBackend; }
    // Handles everything waiting (input, posted messages, paints, due timers).
    void Process() { vcl::Application->ProcessMessages(); }
    // Advances the virtual clock and handles what became due.
    void Advance(int ms);
    // Writes the screen to the test output folder; returns the file's path.
    std::string Snapshot(const std::string& name) const;

    // Input, each followed by handling what it caused.
    void MoveTo(vcl::TPoint screen);
    void ClickAt(vcl::TPoint screen);
    void ClickOn(const vcl::TControl* control);
    void Tap(unsigned key, unsigned modifiers = 0);

    // The painted colour of a point of the control, from its form's back buffer as of the last paint.
    vcl::TColor PixelOf(const vcl::TControl* control, int x, int y) const;
    // The colour the screen shows at a screen point, all windows composited.
    vcl::TColor ScreenPixel(vcl::TPoint screen) const;

private:
    vcl::backend::THeadlessBackend* FBackend;
    std::unique_ptr<vcl::TApplication> FApplication;
};
