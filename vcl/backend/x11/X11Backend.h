#pragma once

#include "vcl/backend/Backend.h"

#include <memory>
#include <string>

namespace vcl::backend {

// Opens the X display named by DISPLAY. Returns nullptr and sets error to a
// one-line message when there is none, it refuses us, or it does not answer
// within a few seconds. From then on SIGTERM and SIGINT end the program's
// loop (a Quit event), or the program itself if it has not destroyed the
// backend two seconds later; losing the display ends the program at once.
std::unique_ptr<TBackend> CreateX11Backend(std::string& error);

}
