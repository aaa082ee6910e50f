#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcl {

// Named data built into the program (the card photograph) that descriptions
// refer to by name (Picture.Resource = 'board.jpg'). The program registers
// each item before it loads a description that names it; registering a name
// again replaces the data. Names ignore letter case.
void RegisterResource(const std::string& name, std::span<const std::uint8_t> data);
// nullptr when nothing is registered under the name.
const std::vector<std::uint8_t>* FindResource(const std::string& name);

}
