/*
 * Checks the board image control on a headless screen. Each test starts from an 800×600 white form
 * holding a 600×352 image at 83,141, and loads a generated JPEG of a chosen size where it needs
 * one. It then reads back size, picture ratio, destination rectangle and the csOpaque style, or
 * shows the form and runs Process so queued paints happen before position, screen pixels or
 * present counts are checked.
 */
#include "common/Headless.h"
#include "common/TestJpeg.h"

#include "board/BoardImage.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/JpegImage.h"


#include <vector>

using namespace vcl;

namespace {

class BoardImageTest : public HeadlessTest {
protected:
    TForm* form = nullptr;
    // Both controls are created with an owner and are never deleted in the fixture.
    TBoardImage* image = nullptr;

    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(0, 0, 800, 600);
        form->SetColor(clWhite);
        image = new TBoardImage(form);
        image->SetParent(form);
        // 83,141 is the design position that the painting tests expect DesignLeft and DesignTop to
        // keep, and 600×352 matches the picture those tests load.
        image->SetBounds(83, 141, 600, 352);
    }

    // Passes the JPEG through a TPicture, so the image's graphic is a TJPEGImage that later tests
    // can inspect through Picture().Graphic().
    void LoadPicture(int width, int height)
    {
        TPicture picture;
        picture.LoadFromJpegData(MakeTestJpeg(width, height));
        image->SetPicture(picture);
    }
};

TEST_F(BoardImageTest, ANewImageHasTheClassDefaults)
{
    auto* fresh = new TBoardImage(form);
    EXPECT_TRUE(fresh->AutoSize());
    EXPECT_TRUE(fresh->CenterOnForm());
    EXPECT_TRUE(fresh->Scale());
    EXPECT_FALSE(fresh->Center());
    EXPECT_FALSE(fresh->Stretch());
    EXPECT_FALSE(fresh->Transparent());
    EXPECT_EQ(fresh->PictureRatio(), 1.0);
    EXPECT_EQ(fresh->Color(), clBtnFace);
    EXPECT_EQ(fresh->First(), nullptr);
    EXPECT_EQ(fresh->Menu(), nullptr);
    EXPECT_EQ(fresh->GetPalette(), 0);
}

TEST_F(BoardImageTest, AutoSizeTakesThePictureSizeAndTheRatio)
{
    LoadPicture(600, 352);
    EXPECT_EQ(image->Width(), 600);
    EXPECT_EQ(image->Height(), 352);
    // The ratio is height over width: 352 / 600 ≈ 0.5867.
    EXPECT_DOUBLE_EQ(image->PictureRatio(), 352.0 / 600.0);
    EXPECT_EQ(image->DestRect(), (TRect{0, 0, 600, 352}));
    EXPECT_TRUE(image->HasStyle(csOpaque));
    // Any other size asked for gives way to the picture's while AutoSize is on.
    image->SetBounds(83, 141, 100, 100);
    EXPECT_EQ(image->Width(), 600);
}

TEST_F(BoardImageTest, AnEmptyPictureLeavesSizeAndRatioAndIsNotOpaque)
{
    // AutoSize is switched off first so that the 300×200 bounds stick; with AutoSize on they would
    // give way to the picture's size.
    image->SetAutoSize(false);
    image->SetBounds(83, 141, 300, 200);
    TPicture empty;
    image->SetPicture(empty);
    EXPECT_EQ(image->Width(), 300);
    EXPECT_EQ(image->Height(), 200);
    // The ratio keeps its default of 1.0 because the empty picture has no size to derive it from.
    EXPECT_EQ(image->PictureRatio(), 1.0);
    EXPECT_FALSE(image->HasStyle(csOpaque));
}

struct DestCase {
    bool stretch;
    bool center;
    TRect expected;
};

class BoardImageDestTest : public BoardImageTest, public ::testing::WithParamInterface<DestCase> {};

TEST_P(BoardImageDestTest, DestRectFollowsStretchAndCenter)
{
    image->SetAutoSize(false);
    // A 100×81 control with a 60×40 picture. Centred, the picture sits at ((100−60)/2, (81−40)/2)
    // = (20, 20), since 41/2 truncates to 20, and ends at 80,60.
    image->SetBounds(0, 0, 100, 81);
    LoadPicture(60, 40);
    image->SetStretch(GetParam().stretch);
    image->SetCenter(GetParam().center);
    EXPECT_EQ(image->DestRect(), GetParam().expected);
    // A picture smaller than the control, not stretched, leaves it not opaque.
    EXPECT_EQ(image->HasStyle(csOpaque), GetParam().stretch);
}

// With stretch on, the rectangle is the whole 100×81 client area, whatever center is set to.
INSTANTIATE_TEST_SUITE_P(Modes, BoardImageDestTest,
    ::testing::Values(DestCase{false, false, {0, 0, 60, 40}}, DestCase{false, true, {20, 20, 80, 60}},
        DestCase{true, false, {0, 0, 100, 81}}, DestCase{true, true, {0, 0, 100, 81}}));

TEST_F(BoardImageTest, PaintingRecordsTheDesignPositionOnceAndCentresOnTheOuterSize)
{
    LoadPicture(600, 352);
    form->Show();
    Process();
    EXPECT_EQ(image->DesignLeft(), 83);
    EXPECT_EQ(image->DesignTop(), 141);
    // The centre comes from the form's outer size: (800−600)/2 = 100 and (600−352)/2 = 124.
    EXPECT_EQ(image->Left(), (800 - 600) / 2);
    EXPECT_EQ(image->Top(), (600 - 352) / 2);

    form->SetBounds(0, 0, 1000, 700);
    Process();
    // After the resize: (1000−600)/2 = 200 and (700−352)/2 = 174. The design position still reads
    // 83,141, so it is recorded only once.
    EXPECT_EQ(image->Left(), 200);
    EXPECT_EQ(image->Top(), 174);
    EXPECT_EQ(image->DesignLeft(), 83);
    EXPECT_EQ(image->DesignTop(), 141);

    // The photograph is drawn 1:1 at the new place: red on the left, blue on the right.
    TPoint leftHalf = image->ClientToScreen({10, 10});
    TPoint rightHalf = image->ClientToScreen({590, 340});
    TColor red = ScreenPixel(leftHalf);
    TColor blue = ScreenPixel(rightHalf);
    // The thresholds are loose because JPEG is lossy and the decoded colours are only near pure
    // red and blue.
    EXPECT_GT(GetRValue(red), 200);
    EXPECT_LT(GetBValue(red), 60);
    EXPECT_GT(GetBValue(blue), 200);
    EXPECT_LT(GetRValue(blue), 60);
}

TEST_F(BoardImageTest, AParentSmallerThanTheImageGivesANegativePosition)
{
    LoadPicture(600, 352);
    form->SetBounds(0, 0, 401, 300);
    form->Show();
    Process();
    // Integer division truncates toward zero: (401−600)/2 = −199/2 = −99, and (300−352)/2 = −26.
    EXPECT_EQ(image->Left(), (401 - 600) / 2);
    EXPECT_EQ(image->Top(), (300 - 352) / 2);
    EXPECT_LT(image->Left(), 0);
}

TEST_F(BoardImageTest, WithoutCenterOnFormTheImageStays)
{
    LoadPicture(600, 352);
    image->SetCenterOnForm(false);
    form->Show();
    Process();
    EXPECT_EQ(image->Left(), 83);
    EXPECT_EQ(image->Top(), 141);
}

TEST_F(BoardImageTest, WritingASettingWithItsValueChangesNothing)
{
    LoadPicture(600, 352);
    form->Show();
    Process();
    // Each setter below writes the value the image already has, matching the defaults checked in
    // the first test. Zero presents afterwards means none of them invalidated.
    HeadlessScreen().ClearPresented();
    image->SetCenter(false);
    image->SetStretch(false);
    image->SetScale(true);
    image->SetTransparent(false);
    image->SetCenterOnForm(true);
    Process();
    EXPECT_EQ(HeadlessScreen().PresentCount(), 0);
    image->SetStretch(true);
    Process();
    EXPECT_GT(HeadlessScreen().PresentCount(), 0);
}

TEST_F(BoardImageTest, ThePhotographIsDecodedOnceForManyPaints)
{
    LoadPicture(600, 352);
    form->Show();
    Process();
    image->Invalidate();
    Process();
    image->Invalidate();
    Process();
    // The dynamic_cast confirms that the stored graphic is a JPEG. One decode after three paints
    // means the decoded image is reused.
    auto* jpeg = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->DecodeCount(), 1);
}

}
