/*
 * Tests the main form as it loads on a 1920×1080 headless screen. It covers the window's placement
 * and frame, the links among the board image, the highlight circles, the radio panels and the
 * menus, and a pixel-by-pixel check of the photograph. It also covers exit from the keyboard and
 * from the close box, the display-channel combo kept in step with its eight jumpers, and
 * group-wide hover. SetUp creates and shows MainForm and then processes pending events before each
 * test. The helpers gather circles from BoardImage1's child controls and read the jumpers as eight
 * booleans to compare with OnlyClosed.
 */
#include "common/Headless.h"

#include "app/MainForm.h"
#include "board/BoardHighlight.h"
#include "board/BoardImage.h"
#include "board/RadioPanel.h"
#include "board/TwoJumper.h"
#include "support/SetupSupporter.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Label.h"
#include "vcl/forms/MenuBar.h"
#include "vcl/graphics/JpegImage.h"

#include <map>
#include <string>
#include <vector>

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
        Application->CreateForm(MainForm);
        MainForm->Show();
        Process();
    }

    std::vector<TBoardHighlight*> Circles() const
    {
        // Keeps only children of BoardImage1 that are highlight circles, in control-index order,
        // and skips every other child.
        std::vector<TBoardHighlight*> circles;
        for (int i = 0; i < MainForm->BoardImage1->ControlCount(); ++i) {
            if (auto* c = dynamic_cast<TBoardHighlight*>(MainForm->BoardImage1->Controls(i)))
                circles.push_back(c);
        }
        return circles;
    }

    std::vector<bool> JumperStates() const
    {
        std::vector<bool> states;
        for (int channel = 0; channel < 8; ++channel)
            states.push_back(MainForm->DisplayJumper(channel)->Closed());
        return states;
    }

    // Models "only this channel's jumper is closed": OnlyClosed(3) gives false, false, false, true
    // and then four false. Any out-of-range channel, such as -1 for "Don't Display", leaves all
    // eight false.
    static std::vector<bool> OnlyClosed(int channel)
    {
        std::vector<bool> states(8, false);
        if (channel >= 0 && channel < 8)
            states[static_cast<size_t>(channel)] = true;
        return states;
    }
};

TEST_F(MainFormTest, OpensMaximizedOverTheWorkAreaWithAFixedFrame)
{
    EXPECT_EQ(Application->MainForm(), MainForm);
    EXPECT_EQ(HeadlessScreen().Title(MainForm->WindowId()), "Setup");
    // The bounds equal the work area, which is how a maximized window shows here.
    EXPECT_EQ(MainForm->BoundsRect(), HeadlessScreen().WorkArea());
    EXPECT_EQ(HeadlessScreen().Frame(MainForm->WindowId()), TFrameKind::Single);
    EXPECT_FALSE(HeadlessScreen().Resizable(MainForm->WindowId()));
    EXPECT_EQ(MainForm->Color(), clWhite);
    EXPECT_EQ(MainForm->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(MainForm->Font().Height(), -11);
}

TEST_F(MainFormTest, LoadingLinksEveryComponent)
{
    TBoardImage* image = MainForm->BoardImage1;
    EXPECT_EQ(image->First(), MainForm->ModeHighlight);
    EXPECT_EQ(image->Menu(), MainForm->MainMenu1);
    EXPECT_EQ(MainForm->Menu(), MainForm->MainMenu1);
    // The title of each circle picks its expected panel, and at() throws for an unknown title,
    // which fails the test.
    std::map<std::string, TRadioPanel*> panelOf = {{"LED Display", MainForm->ModePanel},
        {"Offset Calibration", MainForm->CalOffPanel}, {"Gain Calibration", MainForm->CalGainPanel},
        {"Power Connector", MainForm->PowerPanel}};
    std::map<std::string, int> groupSize;
    auto circles = Circles();
    ASSERT_EQ(circles.size(), 18u);
    for (TBoardHighlight* circle : circles) {
        EXPECT_EQ(circle->RadioPanel(), panelOf.at(circle->Title())) << circle->Name();
        // BoardHighlight17 is the one options circle; every other circle is a settings circle.
        EXPECT_EQ(circle->HighlightType(), circle->Name() == "BoardHighlight17" ? htOptions : htSettings) << circle->Name();
        EXPECT_TRUE(circle->CreatePopup());
        ++groupSize[circle->Title()];
    }
    // The group sizes are 1 + 8 + 8 + 1 = 18, which matches the circle count asserted above.
    EXPECT_EQ(groupSize, (std::map<std::string, int>{{"LED Display", 1}, {"Offset Calibration", 8}, {"Gain Calibration", 8},
                             {"Power Connector", 1}}));
    for (TRadioPanel* panel : {MainForm->ModePanel, MainForm->CalGainPanel, MainForm->CalOffPanel, MainForm->PowerPanel}) {
        EXPECT_FALSE(panel->Visible()) << panel->Name();
        EXPECT_EQ(panel->BevelOuter(), bvNone);
        EXPECT_EQ(panel->Lines().Count(), 1);
    }
    EXPECT_NE(MainForm->ModePanel->Lines()[0].find("within \u00B10.5V of"), std::string::npos);
    EXPECT_EQ(MainForm->Label27->Caption(), "DISPLAY\r\nCHANNEL");
    // Bounds takes left, top, width and height, so the label spans 73×33 pixels from (0, 16).
    EXPECT_EQ(MainForm->Label27->BoundsRect(), Bounds(0, 16, 73, 33));
    EXPECT_EQ(MainForm->SetSup->CompanyName, "Dravex");
    EXPECT_FALSE(MainForm->SetSup->bSeries);
}

TEST_F(MainFormTest, ThePhotographSitsCentredOnTheOuterSizeAndDrawnOneToOne)
{
    TBoardImage* image = MainForm->BoardImage1;
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 352);
    EXPECT_EQ(image->DesignLeft(), 83);
    EXPECT_EQ(image->DesignTop(), 141);
    // The design position is kept, but the live position centres the image on the form's outer
    // size: a 1920-wide form gives (1920 - 600) / 2 = 660.
    EXPECT_EQ(image->Left(), (MainForm->Width() - 600) / 2);
    EXPECT_EQ(image->Top(), (MainForm->Height() - 352) / 2);

    auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
    ASSERT_NE(jpeg, nullptr);
    TBitmap screen;
    HeadlessScreen().Composite(screen);
    const TBitmap& photo = jpeg->Bitmap();
    TPoint origin = image->ClientToScreen({0, 0});
    // Circle bounds are in image coordinates because the circles are children of the image, so x
    // and y here are offsets into the image.
    auto underCircle = [this](int x, int y) {
        for (TBoardHighlight* c : Circles()) {
            if (c->BoundsRect().Contains({x, y}))
                return true;
        }
        return false;
    };
    int compared = 0;
    int differing = 0;
    // Samples every third pixel in each direction: 118 rows × 200 columns = 23600 points. The
    // check of more than 20000 points leaves room for up to 3600 of them to fall under circles.
    for (int y = 0; y < 352; y += 3) {
        for (int x = 0; x < 600; x += 3) {
            if (underCircle(x, y))
                continue;
            ++compared;
            // The mask compares only the low 24 colour bits, so a difference in the top byte is
            // ignored.
            if ((screen.ScanLine(origin.Y + y)[origin.X + x] & 0xFFFFFF) != (photo.ScanLine(y)[x] & 0xFFFFFF))
                ++differing;
        }
    }
    EXPECT_GT(compared, 20000);
    // The streamed message, and with it the snapshot file, is produced only when the comparison
    // fails.
    EXPECT_EQ(differing, 0) << "screen written to " << Snapshot("main-window");
}

TEST_F(MainFormTest, TheMenuBarGainsTheCircleMenusBeforeHelp)
{
    std::vector<std::string> bar;
    for (int i = 0; i < MainForm->MainMenu1->Items()->Count(); ++i)
        bar.push_back(MainForm->MainMenu1->Items()->Items(i)->Caption());
    // The raw captions keep the & that marks each menu's accelerator letter.
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Settings", "&Options", "&Help"}));
    TMenuItem* settings = MainForm->MainMenu1->Items()->Items(1);
    // Power Connector is not among these three; it sits under Options instead.
    ASSERT_EQ(settings->Count(), 3);
    EXPECT_EQ(settings->Items(0)->Caption(), "LED Display");
    EXPECT_EQ(settings->Items(1)->Caption(), "Offset Calibration");
    EXPECT_EQ(settings->Items(2)->Caption(), "Gain Calibration");
    EXPECT_EQ(settings->Items(0)->Name(), "LEDDisplay1");
    EXPECT_EQ(MainForm->MainMenu1->Items()->Items(2)->Items(0)->Caption(), "Power Connector");
    // File holds a single item, so Enter in the next test picks that item.
    EXPECT_EQ(MainForm->File1->Count(), 1);
    EXPECT_EQ(MainForm->Help1->Items(0)->Caption(), "H&ow to use this program");
    EXPECT_EQ(MainForm->Help1->Items(1)->Caption(), "&Technical Support");
}

TEST_F(MainFormTest, FileExitFromTheKeyboardEndsTheProgram)
{
    // Alt+F drops down the File menu, and Enter then activates its highlighted entry.
    HeadlessScreen().TapKey('F', kmAlt);
    Process();
    EXPECT_TRUE(MainForm->MenuBar().DroppedDown());
    HeadlessScreen().TapKey(VK_RETURN);
    Process();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainFormTest, TheCloseBoxEndsTheProgram)
{
    // A close request from the window system must end the program just as the menu path does.
    HeadlessScreen().RequestClose(MainForm->WindowId());
    Process();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(MainFormTest, AFreshStartShowsDontDisplayWithEveryJumperOpen)
{
    ASSERT_EQ(MainForm->DisplayCombo->Items().Count(), 9);
    EXPECT_EQ(MainForm->DisplayCombo->Items()[8], "Don't Display");
    // Index 8 is the last item, "Don't Display", so no jumper is closed on a fresh start.
    EXPECT_EQ(MainForm->DisplayCombo->ItemIndex(), 8);
    EXPECT_EQ(JumperStates(), OnlyClosed(-1));
    for (int channel = 0; channel < 8; ++channel) {
        EXPECT_EQ(MainForm->DisplayJumper(channel)->Tag(), channel);
        // The jumpers sit 16 pixels apart from x = 72, so channel 7 is at 184.
        EXPECT_EQ(MainForm->DisplayJumper(channel)->Left(), 72 + 16 * channel);
        EXPECT_EQ(MainForm->DisplayJumper(channel)->Orientation(), otLeft);
    }
}

TEST_F(MainFormTest, TheJumpersAndTheComboStayInStep)
{
    TComboBox* combo = MainForm->DisplayCombo;
    struct Step {
        const char* what;
        int comboIndex; // -1: click jumper instead
        int jumper;
        int expectedChannel;
    };
    // The steps run in order and each one builds on the state the previous step left. Clicking
    // jumper 5 while it is already closed must leave channel 5 chosen rather than open the jumper.
    const Step steps[] = {
        {"choose channel 3", 3, -1, 3},
        {"click open jumper 5", -1, 5, 5},
        {"click the closed jumper 5", -1, 5, 5},
        {"choose Don't Display", 8, -1, -1},
        {"click jumper 0", -1, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.comboIndex >= 0) {
            // After the index is set from code, the change handler is called directly so that the
            // jumpers update as they would for a user's pick.
            combo->SetItemIndex(step.comboIndex);
            MainForm->DisplayComboChange(combo);
        } else {
            MainForm->DisplayJumper(step.jumper)->Click();
        }
        EXPECT_EQ(JumperStates(), OnlyClosed(step.expectedChannel));
        // An expected channel of -1 corresponds to combo index 8, "Don't Display".
        EXPECT_EQ(combo->ItemIndex(), step.expectedChannel < 0 ? 8 : step.expectedChannel);
    }
}

TEST_F(MainFormTest, HoveringAnOffsetCircleLightsTheEightOffsetCirclesOnly)
{
    auto circles = Circles();
    TBoardHighlight* first = nullptr;
    for (TBoardHighlight* c : circles) {
        // BoardHighlight13 serves as a circle of the Offset Calibration group.
        if (c->Name() == "BoardHighlight13")
            first = c;
    }
    ASSERT_NE(first, nullptr);
    TPoint p = first->ClientToScreen({first->Width() / 2, first->Height() / 2});
    HeadlessScreen().MoveMouse(p.X, p.Y);
    Process();
    // Hover must be true for exactly the circles titled Offset Calibration and false for all
    // others, including the Gain Calibration ones.
    for (TBoardHighlight* c : circles)
        EXPECT_EQ(c->Hover(), c->Title() == "Offset Calibration") << c->Name();
}

}
