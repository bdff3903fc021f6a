#pragma once

#include "platform/engine/ui/QuadMesh.h"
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

}  // namespace tandemere::engine
