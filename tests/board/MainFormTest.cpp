/*
 * Checks the application's main form on a headless 1920 by 1080 screen: its frame and placement,
 * the centred board photograph compared with the decoded JPEG, the menu captions, and that both
 * the File menu's first item and a close request terminate the application. Each test starts from
 * a main form that has been created, shown and processed.
 */
#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardImage.h"
#include "vcl/controls/MenuBar.h"
#include "vcl/graphics/JpegImage.h"

using namespace vcl;
using namespace vcl::backend;

namespace {

class MainFormTest : public HeadlessTest {
protected:
    MainFormTest()
        : HeadlessTest(1920, 1080)
    {
    }

    void SetUp() override
    {
        // CreateForm makes this form the application's main form, which the first test checks.
        // Process lets layout and the first paint finish before any test reads bounds or the
        // screen.
        Application->CreateForm(MainForm);
        MainForm->Show();
        Process();
    }
};

TEST_F(MainFormTest, OpensMaximizedOverTheWorkAreaWithAFixedFrame)
{
    EXPECT_EQ(Application->MainForm(), MainForm);
    EXPECT_EQ(Screen().Title(MainForm->WindowId()), "Setup");
    EXPECT_EQ(MainForm->BoundsRect(), Screen().WorkArea());
    EXPECT_EQ(Screen().Frame(MainForm->WindowId()), TFrameKind::Single);
    EXPECT_FALSE(Screen().Resizable(MainForm->WindowId()));
    EXPECT_EQ(MainForm->Color(), clWhite);
}

TEST_F(MainFormTest, ThePhotographSitsCentredOnTheOuterSizeAndDrawnOneToOne)
{
    TBoardImage* image = MainForm->BoardImage1;
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 352);
    EXPECT_EQ(image->DesignLeft(), 83);
    EXPECT_EQ(image->DesignTop(), 141);
    EXPECT_EQ(image->Left(), (MainForm->Width() - 600) / 2);
    EXPECT_EQ(image->Top(), (MainForm->Height() - 352) / 2);

    auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
    ASSERT_NE(jpeg, nullptr);
    TBitmap screen;
    Screen().Composite(screen);
    const TBitmap& photo = jpeg->Bitmap();
    TPoint origin = image->ClientToScreen({0, 0});
    int differing = 0;
    // Samples every seventh pixel in each direction, 51 rows by 86 columns, so a shifted or scaled
    // picture differs at many samples.
    for (int y = 0; y < 352; y += 7) {
        for (int x = 0; x < 600; x += 7) {
            // The 0xFFFFFF mask compares only the low 24 bits, so the top byte of a pixel is
            // ignored.
            if ((screen.ScanLine(origin.Y + y)[origin.X + x] & 0xFFFFFF) != (photo.ScanLine(y)[x] & 0xFFFFFF))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "screen written to " << Snapshot("main-window");
}

TEST_F(MainFormTest, TheMenuBarHoldsFileAndHelpAndExitEndsTheProgram)
{
    ASSERT_EQ(MainForm->MainMenu1->Items()->Count(), 2);
    EXPECT_EQ(MainForm->MainMenu1->Items()->Items(0)->Caption(), "&File");
    EXPECT_EQ(MainForm->MainMenu1->Items()->Items(1)->Caption(), "&Help");
    EXPECT_EQ(MainForm->Help1->Items(0)->Caption(), "H&ow to use this program");
    EXPECT_EQ(MainForm->Help1->Items(1)->Caption(), "&Technical Support");

    // Alt+F drops the File menu and Return chooses the item it offers first. Terminated then shows
    // that item ends the program.
    Screen().TapKey('F', kmAlt);
    Process();
    EXPECT_TRUE(MainForm->MenuBar().DroppedDown());
    Screen().TapKey(VK_RETURN);
    Process();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainFormTest, TheCloseBoxEndsTheProgram)
{
    Screen().RequestClose(MainForm->WindowId());
    Process();
    EXPECT_TRUE(Application->Terminated());
}

}
