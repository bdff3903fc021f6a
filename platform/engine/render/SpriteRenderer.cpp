/*
 * Draws a sprite as one textured quad, laid out by Area and placed by the object's matrix or
 * turned to the view; without a sprite it adds nothing.
 */
#include "platform/engine/render/SpriteRenderer.h"

namespace tandemere::engine {

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
  fields.Inherit<Renderer>();
  fields.Authored("sprite", &SpriteRenderer::Sprite);
  fields.Authored("color", &SpriteRenderer::Color);
  fields.Authored("billboard", &SpriteRenderer::Billboard);
}

void SpriteRenderer::BuildBatches(const View& view, BatchList& batches) {
  if (!Sprite) return;
  const SceneObject& object = Object();
  const Mat4 transform =
      Billboard ? ComposeMatrix(object.Position(), view.Rotation, object.WorldScale()) : object.LocalToWorld();
  batches.AddQuads({.Material = GetMaterial().get(), .Texture = Sprite->Texture.get(), .Transform = transform},
                   QuadOf(Area(), Sprite->Region, Color.ToBytes()));
}

std::optional<Bounds> SpriteRenderer::LocalBounds() const {
  if (!Sprite) return std::nullopt;
  const Rect area = Area();
  const Bounds flat{Vec3(area.Center(), 0), Vec3(area.Size() / 2.f, 0)};
  // A billboard may face any way, so its box reaches as far on each axis as the furthest corner:
  // 1.41 for a centred sprite of 2 by 2.
  return Billboard ? Bounds{kZero, Vec3(glm::length(glm::abs(flat.Center) + flat.Extents))} : flat;
}

Rect SpriteRenderer::Area() const {
  const Vec2 size = Sprite->PixelSize() / Sprite->PixelsPerUnit;
  // With the pivot at (0, 0), 100 by 50 pixels at 100 a unit span (0, 0) to (1, 0.5).
  return Rect::FromCorners(-Sprite->Pivot * size, (1.f - Sprite->Pivot) * size);
}

}  // namespace tandemere::engine
