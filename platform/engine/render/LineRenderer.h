#pragma once

#include <vector>

#include "platform/engine/render/Renderer.h"

namespace tandemere::engine {

/// Draws a ribbon through points, turned to face the camera. It needs no material; a texture runs once along it.
class LineRenderer final : public BatchRenderer {
 public:
  static void Describe(Fields<LineRenderer>& fields);

  std::optional<Bounds> WorldBounds() const override;

  std::vector<Vec3> Positions;
  /// Otherwise the positions are in the object's space.
  bool InWorldSpace = true;
  /// In world units.
  float Width = 0.02f;
  engine::Color Color = kWhite;

 private:
  void BuildBatches(const View& view, BatchList& batches) override;
  /// Without repeats, which have no direction between them.
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace tandemere::engine
