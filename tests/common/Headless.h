#pragma once

#include "vcl/app/Application.h"
#include "vcl/backend/headless/HeadlessBackend.h"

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

private:
    vcl::backend::THeadlessBackend* FBackend;
    std::unique_ptr<vcl::TApplication> FApplication;
};
