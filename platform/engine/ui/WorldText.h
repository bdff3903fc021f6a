#pragma once

#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::engine {

/// A text in the world with no canvas, in its object's xy plane and in world units; see `Label`.
///
/// As a billboard it faces each camera, and the property "_billboardTransform" of its block scales it by xy and then
/// moves it by zw in the camera's plane.
class WorldText : public BatchRenderer, public Label {
 public:
  static void Describe(Fields<WorldText>& fields);
  WorldText();

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  /// The box around its lines, in the object's space.
  Bounds TextBounds();

 private:
  Rect Box() const override { return Rect::FromCorners(-box_ / 2.0f, box_ / 2.0f); }
  void OnLabelChanged() override { painted_ = false; }
  void BuildBatches(const View& view, BatchList& batches) override;
  std::optional<Bounds> LocalBounds() const override;

  Color color_ = kWhite;
  /// The size of the box, around the object's origin, that the text is aligned in and fitted to.
  Vec2 box_{0};
  bool billboard_ = false;
  bool occluded_ = true;
  QuadMesh mesh_;
  bool painted_ = false;
  /// How far the painted glyphs reach from the origin.
  float reach_ = 0;
};

}  // namespace tandemere::engine
