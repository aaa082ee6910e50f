#pragma once

#include "vcl/streaming/Description.h"

#include <string>

namespace vcl {

// Reads the text of a description into its tree of blocks; throws
// EReadError with the line of the first fault. A block lists its properties
// before its nested blocks, so a container's size is known before its
// children are placed in it.
TObjectNode ParseDescription(const std::string& text);

}
