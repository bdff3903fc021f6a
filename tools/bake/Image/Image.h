#pragma once

#include <string>
#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// sRGB pixels whose colour is not multiplied by their opacity, in rows from the bottom.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<Vec4> Pixels;
};

Image DrawImage(const Value& recipe);

/// The bytes of a .png file.
std::string ToPng(const Image& image);

}  // namespace tandemere::bake
