/*
 * Turns a list of points into a flat strip of triangles for a given view. The points are first
 * brought to world space and thinned of repeats. Each one left then yields two vertices, one on
 * either side of the line, and each stretch between neighbours yields two triangles.
 */
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>

namespace tandemere::engine {

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
  fields.Inherit<Renderer>();
  fields.Authored("positions", &LineRenderer::Positions);
  fields.Authored("inWorldSpace", &LineRenderer::InWorldSpace);
  fields.Authored("width", &LineRenderer::Width);
  fields.Authored("color", &LineRenderer::Color);
}

std::optional<Bounds> LineRenderer::WorldBounds() const {
  if (Positions.empty()) return std::nullopt;
  Bounds bounds = Bounds::Around(Positions);
  if (!InWorldSpace) bounds = bounds.Transformed(Object().LocalToWorld());
  // Added after the transform, as the width is in world units, and on every side, as the ribbon
  // may face any way.
  bounds.Extents += Width / 2;
  return bounds;
}

void LineRenderer::BuildBatches(const View& view, BatchList& batches) {
  const std::vector<Vec3> points = WorldPoints();
  if (points.size() < 2) return;
  const size_t last = points.size() - 1;
  const Color32 color = Color.ToBytes();

  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i <= last; ++i) {
    // The directions from the previous point and to the next are added, so a corner gets the one
    // halfway. At an end, one difference is zero and the other alone counts.
    const Vec3 along = Normalized(points[std::min<size_t>(i + 1, last)] - points[i]) +
                       Normalized(points[i] - points[i > 0 ? i - 1 : 0]);
    const Vec3 sight = view.IsOrthographic() ? view.Forward() : points[i] - view.Position;
    const Vec3 side = Normalized(glm::cross(sight, along)) * (Width / 2);
    const float u = static_cast<float>(i) / static_cast<float>(last);
    vertices.push_back({points[i] - side, {u, 0}, color});
    vertices.push_back({points[i] + side, {u, 1}, color});
    if (i < last) indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
  }
  batches.Add({.Material = GetMaterial().get()}, vertices, indices);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> points;
  for (const Vec3& position : Positions) {
    const Vec3 point = InWorldSpace ? position : Object().ToWorld(position);
    if (points.empty() || Normalized(point - points.back()) != kZero) points.push_back(point);
  }
  return points;
}

}  // namespace tandemere::engine
