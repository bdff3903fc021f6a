#pragma once

#include <memory>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

namespace tandemere::engine {

/// Draws a sprite in its object's x-y plane, to be read looking along z. It needs no material.
class SpriteRenderer final : public BatchRenderer {
 public:
  static void Describe(Fields<SpriteRenderer>& fields);

  std::shared_ptr<engine::Sprite> Sprite;
  engine::Color Color = kWhite;
  /// Turns the sprite to face each camera, whatever its object's rotation.
  bool Billboard = false;

 private:
  void BuildBatches(const View& view, BatchList& batches) override;
  std::optional<Bounds> LocalBounds() const override;
  /// In the object's units.
  Rect Area() const;
};

}  // namespace tandemere::engine
