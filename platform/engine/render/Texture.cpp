/*
 * Keeps a picture in memory and notes which rows change, so that the device can refresh just
 * those.
 */
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace tandemere::engine {

Texture::Texture(Image pixels, Sampling sampling) : pixels_(std::move(pixels)), sampling_(sampling) {}

void Texture::SetPixels(Image pixels) {
  pixels_ = std::move(pixels);
  gpu_.reset();
}

void Texture::Update(const Image& patch, int x, int y) {
  pixels_.Paste(patch, x, y);
  // An empty run starts at 0, which must not enter the minimum: a first patch on rows 10 to 12
  // gives 10 to 13, not 0 to 13.
  const bool unchanged = changed_.First == changed_.End;
  changed_.First = unchanged ? y : std::min(changed_.First, y);
  changed_.End = std::max(changed_.End, y + patch.Height());
}

Texture::Rows Texture::TakeChangedRows() const { return std::exchange(changed_, {}); }

}  // namespace tandemere::engine
