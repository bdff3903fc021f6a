#pragma once

#include "platform/engine/ui/ShapePainter.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::engine {

/// A smooth-edged rectangle, pill, circle or ring, which may show a sprite and may be only partly filled.
class UiImage final : public UiGraphic {
 public:
  static void Describe(Fields<UiImage>& fields);

  const ShapeStyle& Style() const { return style_; }
  /// For changes to the look; don't keep the reference.
  ShapeStyle& EditStyle();

  const std::shared_ptr<Sprite>& GetSprite() const { return style_.Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { EditStyle().Sprite = std::move(sprite); }
  /// The sprite's texture, or null.
  std::shared_ptr<Texture> GetTexture() const;
  /// Shows the whole of a texture, or none.
  void SetTexture(std::shared_ptr<Texture> texture);

  float FillAmount() const { return style_.FillAmount; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);

 private:
  void Paint(QuadMesh& mesh, const Rect& area) override;

  ShapeStyle style_;
};

}  // namespace tandemere::engine
