/*
 * Makes sprites that cover a whole texture, and measures a sprite's region in pixels, as zero when
 * it has no texture.
 */
#include "platform/engine/render/Sprite.h"

#include <utility>

namespace tandemere::engine {

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<engine::Texture> texture) {
  return std::make_shared<Sprite>(Sprite{.Texture = std::move(texture)});
}

Vec2 Sprite::PixelSize() const {
  if (!Texture) return Vec2(0);
  return Vec2(Region.Width, Region.Height) * Vec2(Texture->Width(), Texture->Height());
}

}  // namespace tandemere::engine
