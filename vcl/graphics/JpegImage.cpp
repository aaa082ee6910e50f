#include "vcl/graphics/JpegImage.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/StartupTrace.h"
#include "vcl/graphics/Canvas.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace vcl {

namespace {

// libjpeg reports errors through a callback that must not return; it jumps back to the
// caller, which turns the message into an exception once no libjpeg frame is left.
struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info, const char* message)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    std::snprintf(error->Message, JMSG_LENGTH_MAX, "%s", message);
    std::longjmp(error->Jump, 1);
}

void OnJpegError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    Fail(info, message);
}

// Called as libjpeg reads its input, at least once a scan: a progressive file
// of endless scans would otherwise cost time without end.
void OnJpegProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > TJPEGImage::MaxScans)
        Fail(info, "Too many scans");
}

// A warning means damaged data (most often a file cut short, which libjpeg would pad
// with grey): treat it as an error.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnJpegError(info);
}

void InstallErrorManager(jpeg_decompress_struct& info, TJpegError& error)
{
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    error.Manager.emit_message = OnJpegMessage;
    error.Message[0] = '\0';
}

bool WithinLimits(JDIMENSION width, JDIMENSION height)
{
    return width <= TJPEGImage::MaxSide && height <= TJPEGImage::MaxSide
        && static_cast<long>(width) * static_cast<long>(height) <= TJPEGImage::MaxPixels;
}

// Only plain data lives in these two functions, so the jump skips no destructor.
bool ReadJpegSize(const std::vector<std::uint8_t>& data, int& width, int& height, char* message)
{
    jpeg_decompress_struct info{};
    TJpegError error;
    InstallErrorManager(info, error);
    if (setjmp(error.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.Message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!WithinLimits(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Image of %u x %u pixels is too large", info.image_width,
            info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpeg(const std::vector<std::uint8_t>& data, TBitmap& bitmap, char* message)
{
    jpeg_decompress_struct info{};
    TJpegError error;
    InstallErrorManager(info, error);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    JSAMPROW row = nullptr;
    if (setjmp(error.Jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.Message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    // Beyond this libjpeg would need a backing store, which it does not have: it fails instead.
    info.mem->max_memory_to_use = TJPEGImage::MaxDecoderMemory;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo writes our pixel layout directly.
    info.out_color_space = JCS_EXT_BGRX;
#else
    info.out_color_space = JCS_RGB;
#endif
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != bitmap.Width() || static_cast<int>(info.output_height) != bitmap.Height()) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Unexpected image size");
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int width = bitmap.Width();
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        std::uint32_t* line = bitmap.ScanLine(y);
#ifdef JCS_EXTENSIONS
        row = reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&info, &row, 1);
        for (int x = 0; x < width; ++x)
            line[x] &= 0x00FFFFFF;
#else
        // Expand RGB in place from the end of the row backwards.
        row = reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&info, &row, 1);
        const unsigned char* rgb = row;
        for (int x = width - 1; x >= 0; --x)
            line[x] = (static_cast<std::uint32_t>(rgb[3 * x]) << 16) | (static_cast<std::uint32_t>(rgb[3 * x + 1]) << 8) | rgb[3 * x + 2];
#endif
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}

TJPEGImage::TJPEGImage(std::shared_ptr<const std::vector<std::uint8_t>> data) : FData(std::move(data))
{
    if (!FData || FData->empty())
        throw EInvalidGraphic("JPEG image is empty");
    char message[JMSG_LENGTH_MAX] = {};
    if (!ReadJpegSize(*FData, FWidth, FHeight, message))
        throw EInvalidGraphic(std::string("JPEG error: ") + message);
}

const TBitmap& TJPEGImage::Bitmap()
{
    if (FBitmap)
        return *FBitmap;
    // The decoder writes every row, so the bitmap is not whitened first.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSizeForOverwrite(FWidth, FHeight);
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpeg(*FData, *bitmap, message))
        throw EInvalidGraphic(std::string("JPEG error: ") + message);
    FBitmap = std::move(bitmap);
    ++FDecodeCount;
    TraceStartup("photograph decoded");
    return *FBitmap;
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& dest)
{
    Bitmap();
    // Drawn at its own size, the bitmap is copied pixel for pixel; otherwise it is scaled.
    FBitmap->Draw(canvas, dest);
}

}
