#pragma once

#include <span>

namespace resources {

// The card photograph as stored JPEG data.
std::span<const unsigned char> BoardPhotoJpeg();
// The main window's description text.
std::span<const unsigned char> MainFormDescription();
// The program's icon as PNG data.
std::span<const unsigned char> AppIconPng();

}
