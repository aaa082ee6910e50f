/*
 * Tests TJPEGImage, mostly through TPicture. Loading compressed data reads only the frame header,
 * which gives the size. Pixels are decoded once, on the first draw or the first Bitmap() call, and
 * the result is kept for later draws. Assign shares the compressed buffer and decodes nothing. Bad
 * data throws EInvalidGraphic: at load when the header can't be read, and at decode when the scans
 * are damaged or too many. Frames larger than the size limits are refused at the header.
 * MakeTestJpeg builds each test image as two flat halves in the kind of JPEG asked for.
 */
#include "common/TestJpeg.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/JpegImage.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// JPEG compression is lossy, so a decoded colour only comes near the flat colour it was made from;
// each channel may differ by up to 24 levels, and `where` names the failing spot.
void ExpectNear(TColor actual, TColor expected, const char* where)
{
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 24) << where;
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 24) << where;
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 24) << where;
}

TEST(JpegImage, DecodesOnceAtTheFirstDrawing)
{
    struct Case {
        TJpegKind Kind;
        TColor Left, Right;
    };
    // The gray kind can hold only gray levels, so its two halves are gray and black instead of red
    // and blue.
    for (Case c : {Case{jkProgressive, clRed, clBlue}, Case{jkBaseline, clRed, clBlue}, Case{jkGray, clGray, clBlack}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        TPicture picture;
        int changes = 0;
        picture.OnChange = [&](TPicture*) { ++changes; };
        // Loading raises OnChange exactly once and takes the 32 x 16 size from the header, before
        // any pixels exist.
        picture.LoadFromJpegData(MakeTestJpeg(32, 16, c.Kind));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(picture.Width(), 32);
        EXPECT_EQ(picture.Height(), 16);
        auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic());
        ASSERT_NE(jpeg, nullptr);
        EXPECT_FALSE(jpeg->Decoded());

        // The surface is 40 x 20, so after the second draw at (4, 2) the image covers up to (35,
        // 17) and (37, 19) stays white.
        TBitmap surface(40, 20);
        surface.Canvas().Draw(0, 0, *picture.Graphic());
        surface.Canvas().Draw(4, 2, *picture.Graphic());
        // Two draws but one decode: the second draw reuses the cached bitmap.
        EXPECT_EQ(jpeg->DecodeCount(), 1);
        EXPECT_TRUE(jpeg->Decoded());
        // With the image drawn again at (4, 2), surface x 8 is image x 4, in the left half, and x
        // 30 is image x 26, in the right half (16 and up).
        ExpectNear(surface.Canvas().Pixel(8, 10), c.Left, "left half");
        ExpectNear(surface.Canvas().Pixel(30, 10), c.Right, "right half");
        EXPECT_EQ(surface.Canvas().Pixel(37, 19), clWhite);
        // Pixels keep the unused byte clear, like every other pixel of the library.
        EXPECT_EQ(jpeg->Bitmap().ScanLine(3)[3] >> 24, 0u);
    }
}

TEST(JpegImage, DrawsUnscaledAtItsSizeAndScaledOtherwise)
{
    TPicture picture;
    picture.LoadFromJpegData(MakeTestJpeg(32, 16, jkProgressive));
    TJPEGImage& jpeg = dynamic_cast<TJPEGImage&>(*picture.Graphic());
    TBitmap same(32, 16);
    same.Canvas().StretchDraw({0, 0, 32, 16}, jpeg);
    // At its own size, StretchDraw must copy the decoded pixels bit for bit, with no resampling.
    EXPECT_EQ(std::vector<std::uint32_t>(same.Bits(), same.Bits() + 32 * 16),
        std::vector<std::uint32_t>(jpeg.Bitmap().Bits(), jpeg.Bitmap().Bits() + 32 * 16));

    TBitmap half(16, 8);
    half.Canvas().StretchDraw({0, 0, 16, 8}, jpeg);
    // In the 16 x 8 target each pixel stands for about two source pixels, so x 3 falls near source
    // x 6 (left) and x 12 near source x 24 (right).
    ExpectNear(half.Canvas().Pixel(3, 4), clRed, "left quarter");
    ExpectNear(half.Canvas().Pixel(12, 4), clBlue, "right quarter");
    // Both draws share the one decode made by the first StretchDraw.
    EXPECT_EQ(jpeg.DecodeCount(), 1);
}

TEST(JpegImage, AssignSharesTheCompressedDataWithoutDecoding)
{
    TPicture source;
    source.LoadFromJpegData(MakeTestJpeg(32, 16, jkProgressive));
    TPicture copy;
    int changes = 0;
    copy.OnChange = [&](TPicture*) { ++changes; };
    copy.Assign(source);
    EXPECT_EQ(changes, 1);
    auto* original = dynamic_cast<TJPEGImage*>(source.Graphic());
    auto* shared = dynamic_cast<TJPEGImage*>(copy.Graphic());
    ASSERT_NE(shared, nullptr);
    // The copy is a separate TJPEGImage object, but Data() returns the same buffer pointer, so the
    // bytes are shared and not copied.
    EXPECT_NE(shared, original);
    EXPECT_EQ(shared->Data(), original->Data());
    EXPECT_FALSE(shared->Decoded());
    EXPECT_EQ(copy.Width(), 32);
}

TEST(JpegImage, PictureCopiesBitmapsAndFollowsItsGraphic)
{
    TPicture source;
    auto bitmap = std::make_unique<TBitmap>(3, 2);
    // Puts a known value in one pixel so the copy's contents can be checked.
    bitmap->ScanLine(1)[2] = 0x00123456;
    source.SetGraphic(std::move(bitmap));
    TPicture copy;
    copy.Assign(source);
    auto* copied = dynamic_cast<TBitmap*>(copy.Graphic());
    ASSERT_NE(copied, nullptr);
    // A bitmap is copied into a new object, unlike a JPEG, whose compressed data is shared.
    EXPECT_NE(copied, source.Graphic());
    EXPECT_EQ(copied->ScanLine(1)[2], 0x00123456u);

    int changes = 0;
    copy.OnChange = [&](TPicture* sender) {
        EXPECT_EQ(sender, &copy);
        ++changes;
    };
    // Each change to the picture's graphic, here SetSize and then SetTransparent, reaches the
    // picture's OnChange with the picture as sender.
    copied->SetSize(5, 5);
    copied->SetTransparent(true);
    EXPECT_EQ(changes, 2);
    // Assigning an empty picture clears the graphic, sets the width to 0 and raises one more
    // change.
    copy.Assign(TPicture{});
    EXPECT_EQ(copy.Graphic(), nullptr);
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_EQ(changes, 3);
}

TEST(JpegImage, DamagedDataRaisesInvalidGraphic)
{
    std::vector<std::uint8_t> good = MakeTestJpeg(32, 16, jkProgressive);
    auto cut = [&](size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)); };
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Data;
        bool HeaderReadable;
    };
    // HeaderReadable false means the load itself must throw; true means the header survives, so
    // the load succeeds and only decoding fails.
    const Case cases[] = {
        {"empty", {}, false},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, false},
        {"cut inside the header", cut(20), false},
        {"cut in the middle of the scans", cut(good.size() / 2), true},
        {"missing its end marker", cut(good.size() - 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPicture picture;
        // A good picture is loaded first so that a failed load can be shown to keep the graphic it
        // already had.
        picture.LoadFromJpegData(good);
        TGraphic* before = picture.Graphic();
        if (!c.HeaderReadable) {
            EXPECT_THROW(picture.LoadFromJpegData(c.Data), EInvalidGraphic);
            EXPECT_EQ(picture.Graphic(), before);
            continue;
        }
        picture.LoadFromJpegData(c.Data);
        EXPECT_EQ(picture.Width(), 32);
        auto& jpeg = dynamic_cast<TJPEGImage&>(*picture.Graphic());
        TBitmap surface(32, 16);
        // A failed decode throws both on drawing and on Bitmap(), and it is not counted: Decoded
        // stays false and DecodeCount stays 0.
        EXPECT_THROW(surface.Canvas().Draw(0, 0, jpeg), EInvalidGraphic);
        EXPECT_THROW(jpeg.Bitmap(), EInvalidGraphic);
        EXPECT_FALSE(jpeg.Decoded());
        EXPECT_EQ(jpeg.DecodeCount(), 0);
    }
    EXPECT_THROW(TJPEGImage(nullptr), EInvalidGraphic);
}

// A small JPEG whose frame header claims width x height: what a damaged or
// hostile file of a few hundred bytes can ask for.
std::vector<std::uint8_t> ClaimingSize(int width, int height)
{
    // Baseline data has an SOF0 frame marker (0xFF 0xC0). After it come a two-byte length and a
    // one-byte precision, then the height and width, each two bytes big-endian; that puts them at
    // i+5..i+6 and i+7..i+8. The scan starts past the two-byte start marker, and i + 8 < size
    // keeps every write inside the buffer.
    std::vector<std::uint8_t> data = MakeTestJpeg(16, 16, jkBaseline);
    for (size_t i = 2; i + 8 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xC0) {
            data[i + 5] = static_cast<std::uint8_t>(height >> 8);
            data[i + 6] = static_cast<std::uint8_t>(height);
            data[i + 7] = static_cast<std::uint8_t>(width >> 8);
            data[i + 8] = static_cast<std::uint8_t>(width);
            return data;
        }
    }
    ADD_FAILURE() << "no frame header";
    return data;
}

// The size is checked when the header is read, before any pixel memory is
// taken: 65500 x 65500 would be a 17 GB bitmap.
TEST(JpegImage, PicturesBeyondTheSizeLimitsAreRefusedAtTheHeader)
{
    struct Case {
        int Width;
        int Height;
        bool Accepted;
    };
    // Either side at MaxSide + 1 is refused. 4097 x 4096 is one column more than the accepted 4096
    // x 4096, so a limit lies between those two.
    const Case cases[] = {
        {65500, 65500, false},
        {TJPEGImage::MaxSide + 1, 1, false},
        {1, TJPEGImage::MaxSide + 1, false},
        {4097, 4096, false},
        {TJPEGImage::MaxSide, 1024, true},
        {4096, 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        // TJPEGImage takes its data as a shared pointer to const bytes, the form that Assign
        // shares between copies.
        auto data = std::make_shared<const std::vector<std::uint8_t>>(ClaimingSize(c.Width, c.Height));
        if (!c.Accepted) {
            EXPECT_THROW(TJPEGImage{data}, EInvalidGraphic);
            continue;
        }
        TJPEGImage jpeg(data);
        EXPECT_EQ(jpeg.Width(), c.Width);
        EXPECT_EQ(jpeg.Height(), c.Height);
    }
}

TEST(JpegImage, AProgressiveFileOfMoreScansThanTheLimitRaisesInvalidGraphic)
{
    TJPEGImage jpeg(std::make_shared<const std::vector<std::uint8_t>>(MakeTestJpeg(16, 16, jkManyScans)));
    try {
        jpeg.Bitmap();
        ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
        // The failure names its cause in the message, which separates it from other decode errors.
        EXPECT_NE(std::string(e.what()).find("Too many scans"), std::string::npos) << e.what();
    }
    // A refused decode leaves the image undecoded.
    EXPECT_FALSE(jpeg.Decoded());
}

}
