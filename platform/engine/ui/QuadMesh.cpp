/*
 * Gathers quads into runs, and starts a new run only when the kind or texture differs from the
 * last one's, which keeps the drawing order.
 */
#include "platform/engine/ui/QuadMesh.h"

namespace tandemere::engine {

std::array<Vec2, 4> CornersOf(const Rect& rect) {
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
}

void QuadMesh::Add(QuadKind kind, const std::shared_ptr<Texture>& texture, const Quad& quad) {
  if (runs_.empty() || runs_.back().Kind != kind || runs_.back().Texture != texture) runs_.push_back({kind, texture});
  runs_.back().Quads.push_back(quad);
}

}  // namespace tandemere::engine
