// The photograph's decode: our TJPEGImage against the floor, plain libjpeg
// decoding the same data to RGB rows in the same process (what djpeg does,
// without its process start-up and file output).

#include "resources/Resources.h"
#include "vcl/graphics/JpegImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const std::vector<std::uint8_t>> PhotoData()
{
    static auto data = std::make_shared<const std::vector<std::uint8_t>>(resources::BoardPhotoJpeg().begin(),
                                                                         resources::BoardPhotoJpeg().end());
    return data;
}

// A new picture each time, as the program builds it: the header read and the decode.
void BM_DecodeOurs(benchmark::State& state)
{
    auto data = PhotoData();
    for (auto _ : state) {
        vcl::TJPEGImage photo(data);
        benchmark::DoNotOptimize(photo.Bitmap().ScanLine(0));
    }
}
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);

// The photograph is sound, so the default error manager (which exits) never fires.
void BM_DecodeFloor(benchmark::State& state)
{
    auto data = PhotoData();
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data->data(), static_cast<unsigned long>(data->size()));
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        std::size_t stride = static_cast<std::size_t>(info.output_width) * info.output_components;
        pixels.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeFloor)->Unit(benchmark::kMillisecond);

}
