/*
 * Checks how the main window copes when the registered "board.jpg" resource is replaced by only
 * the leading bytes of the built-in photograph. SetUp builds and deletes one window first and then
 * keeps a view of the photograph's bytes. UseFirstBytes re-registers a prefix under the same name,
 * and TearDown registers the full bytes again so later tests load an intact photograph. With a
 * 100-byte prefix, building the window must throw an exception whose text mentions "line". With a
 * 20000-byte prefix, a message box must appear instead, while the program keeps running and a
 * circle still reacts to hover.
 */
#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "resources/Resources.h"
#include "vcl/core/Exceptions.h"
#include "vcl/streaming/ResourceRegistry.h"

#include <string>
#include <vector>

using namespace vcl;

namespace {

// The main window built over a damaged copy of the built-in photograph.
class CorruptPhotoTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        // The first window registers the real photograph; the damaged one replaces it afterwards.
        delete new TMainForm(Application);
        FPhoto = resources::BoardPhotoJpeg();
    }
    void TearDown() override { RegisterResource("board.jpg", {FPhoto.data(), FPhoto.size()}); }

    void UseFirstBytes(size_t count)
    {
        // Builds a separate vector from the first count bytes, so the resource that is registered
        // is a truncated copy.
        std::vector<std::uint8_t> damaged(FPhoto.begin(), FPhoto.begin() + static_cast<std::ptrdiff_t>(count));
        RegisterResource("board.jpg", damaged);
    }

private:
    // A view of the built-in photograph's bytes, which TearDown uses to put the whole image back.
    std::span<const unsigned char> FPhoto;
};

TEST_F(CorruptPhotoTest, AnUnreadableHeaderStopsTheLoadWithAMessage)
{
    UseFirstBytes(100);
    try {
        // Building the window loads the photograph, so reaching FAIL means the constructor
        // returned normally.
        new TMainForm(Application);
        FAIL() << "a photograph without a readable header loaded";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
}

TEST_F(CorruptPhotoTest, ATruncatedPhotographShowsTheErrorBoxAndTheWindowGoesOn)
{
    UseFirstBytes(20000);
    std::vector<std::string> boxes;
    // Records each message box and answers IDOK at once, so the test never waits on a box.
    Application->OnMessageBox = [&](const std::string& text, const std::string&, unsigned) {
        boxes.push_back(text);
        return IDOK;
    };
    TMainForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Process();
    EXPECT_FALSE(boxes.empty());
    EXPECT_FALSE(Application->Terminated());
    // The circles still answer the mouse.
    auto* circle = static_cast<TBoardHighlight*>(form->FindComponent("BoardHighlight17"));
    TPoint p = circle->ClientToScreen({circle->Width() / 2, circle->Height() / 2});
    HeadlessScreen().MoveMouse(p.X, p.Y);
    Process();
    EXPECT_TRUE(circle->Hover());
}

}
