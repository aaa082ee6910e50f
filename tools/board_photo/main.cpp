// make_board_photo OUTPUT.jpg
// Draws the component-side photo of the card shown by the setup utility.
#include <cstdio>
#include <exception>

#include "board_photo.h"
#include "jpeg_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argc > 0 ? argv[0] : "make_board_photo");
        return 2;
    }
    try {
        bp::Image photo = bp::renderBoardPhoto();
        bp::writeFile(argv[1], bp::encodeJpeg(photo, bp::kJpegQuality));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_board_photo: %s\n", e.what());
        return 1;
    }
    return 0;
}
