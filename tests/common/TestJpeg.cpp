#include "common/TestJpeg.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Encodes a two-colour test image to a JPEG in memory with libjpeg. The kind chooses colour or
// grey input, and progressive, default sequential or hand-built scan scripts.
std::vector<std::uint8_t> MakeTestJpeg(int width, int height, TJpegKind kind)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // jkManyScans is grey so that its scan script has a single component.
    const bool gray = kind == jkGray || kind == jkManyScans;
    int components = gray ? 1 : 3;
    info.input_components = components;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // jkBaseline and jkGray keep the sequential scans that jpeg_set_defaults chose.
    if (kind == jkProgressive)
        jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans;
    if (kind == jkManyScans) {
        for (int bit : {1, 0}) {
            // Successive approximation: the first pass (bit 1) sends each coefficient without its
            // low bit (Ah 0, Al 1), and the second pass (bit 0) refines that bit (Ah 1, Al 0).
            // Each pass is a DC scan plus 63 one-coefficient AC scans, 2 × 64 = 128 scans in all.
            scans.push_back({1, {0}, 0, 0, bit == 1 ? 0 : 1, bit});
            for (int k = 1; k < 64; ++k)
                scans.push_back({1, {0}, k, k, bit == 1 ? 0 : 1, bit});
        }
        // scans must stay alive until compression ends, since libjpeg reads the script through
        // this pointer.
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    // Every row is alike, so one row buffer is written for each scanline; for width 4 RGB, x 0–1
    // get 255,0,0 and x 2–3 get 0,0,255.
    std::vector<unsigned char> row(static_cast<size_t>(width * components));
    for (int x = 0; x < width; ++x) {
        bool left = x < width / 2;
        if (gray) {
            row[static_cast<size_t>(x)] = left ? 128 : 0;
        } else {
            row[static_cast<size_t>(3 * x)] = left ? 255 : 0;
            row[static_cast<size_t>(3 * x + 1)] = 0;
            row[static_cast<size_t>(3 * x + 2)] = left ? 0 : 255;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The data is copied out of the buffer that jpeg_mem_dest allocated, and that buffer is freed
    // only after the compressor is destroyed.
    std::vector<std::uint8_t> data(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}
