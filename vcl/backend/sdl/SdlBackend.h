#pragma once

#include "vcl/backend/Backend.h"

#include <memory>
#include <string>

namespace vcl::backend {

// Opens the display; returns nullptr and sets error to a one-line message when no X11 display can be used.
// Only one SDL backend may exist at a time: it owns SDL's video subsystem.
std::unique_ptr<TBackend> CreateSdlBackend(std::string& error);

}
