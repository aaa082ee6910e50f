#include "common/Headless.h"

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
