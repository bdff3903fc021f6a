#pragma once

#include "platform/engine/ui/Painting.h"
#include "platform/engine/ui/UiElement.h"

namespace tandemere::engine {

/// Base of images and texts: a picture in its object's rectangle. Disabling it hides just this picture.
class UiGraphic : public UiElement {
 public:
  static void Describe(Fields<UiGraphic>& fields);

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

  /// Whether it stops a finger from reaching what lies behind it. When absent, it does if its object or one above that
  /// handles the pointer, so a button's picture does and a decoration doesn't.
  std::optional<bool> BlocksPointer;

  void Draw(const UiContext& context, UiTarget& target) final;
  bool IsHitAt(Vec2 point) const final;

 protected:
  virtual void Paint(QuadMesh& mesh, const Rect& area) = 0;
  /// Has `Paint` called again before the next frame is drawn.
  void Repaint() { painted_area_.reset(); }

 private:
  Color color_ = kWhite;
  QuadMesh mesh_;
  std::optional<Rect> painted_area_;
};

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
