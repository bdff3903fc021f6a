#pragma once

#include <memory>
#include <utility>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Texture.h"

namespace tandemere::engine {

/// A picture cut from a texture, for sprite renderers and UI images.
struct Sprite {
  /// A sprite over the whole of `texture`, with its pivot at the centre.
  static std::shared_ptr<Sprite> Of(std::shared_ptr<engine::Texture> texture) {
    return std::make_shared<Sprite>(Sprite{.Texture = std::move(texture)});
  }

  /// The size of `Region` in pixels.
  Vec2 PixelSize() const {
    if (!Texture) return Vec2(0);
    return Vec2(Region.Width, Region.Height) * Vec2(Texture->Width(), Texture->Height());
  }

  std::shared_ptr<engine::Texture> Texture;
  /// In texture coordinates, so it stays right when the texture takes another size.
  Rect Region{0, 0, 1, 1};
  /// The point that sits on the object's origin: (0, 0) is the bottom left corner and (1, 1) the top right.
  Vec2 Pivot{0.5f, 0.5f};
  /// The left, bottom, right and top margins, in pixels, that keep their size when the sprite is sliced.
  Vec4 Border{0};
  float PixelsPerUnit = 100;
};

}  // namespace tandemere::engine
