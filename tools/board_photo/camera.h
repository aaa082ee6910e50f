// What the camera adds on the way from scene to file: lens softness,
// uneven lighting, sensor noise and 8-bit quantisation.
#pragma once

#include <vector>

#include "raster.h"

namespace bp {

Image develop(const std::vector<Rgb>& scene, int width, int height);

}  // namespace bp
