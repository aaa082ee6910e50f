/*
 * Compresses an RGB Image into an in-memory JPEG with libjpeg, and writes byte buffers to disk.
 * libjpeg reports fatal errors through error_exit; here that formats the message and longjmps back
 * into encodeJpeg, whose setjmp branch destroys the compressor, frees the output buffer and
 * rethrows as std::runtime_error. writeFile is independent of the encoder.
 */
#include "jpeg_writer.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace bp {

namespace {

// pub must stay the first member, because onError casts the jpeg_error_mgr pointer libjpeg hands
// back into the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

}  // namespace

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Armed before jpeg_create_compress so any later libjpeg failure lands here; buffer may still
    // be null at that point, which std::free accepts.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + err.message);
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults for RGB input give YCbCr with 2x2 luma and 1x1 chroma sampling.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = 300;
    cinfo.Y_density = 300;
    jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    // Rows are packed with no padding, so a 600-pixel-wide image has an 1800-byte stride.
    const size_t stride = static_cast<size_t>(image.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's API is not const-correct; it only reads the row.
        JSAMPROW row = const_cast<JSAMPLE*>(image.rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // libjpeg allocated the memory destination's buffer, so it is copied into a vector and
    // released with std::free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("failed writing " + path);
}

}  // namespace bp
