#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/render/Batch.h"

namespace tandemere::engine {

/// Which of the UI's shaders draws a quad.
enum class QuadKind : uint8_t { Shape, Glyph };

/// The corners of a rectangle in a quad's order: bottom left, top left, top right, bottom right.
inline std::array<Vec2, 4> CornersOf(const Rect& rect) {
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
}

/// The picture of one graphic in its own space, kept from frame to frame until the graphic changes.
class QuadMesh {
 public:
  using Quad = std::array<BatchVertex, 4>;

  /// Quads that follow each other and are drawn the same way.
  struct Run {
    QuadKind Kind = QuadKind::Shape;
    std::shared_ptr<engine::Texture> Texture;
    /// Four for each quad, in the order that `BatchList::AddQuads` takes, so that a run is copied in one go.
    std::vector<BatchVertex> Corners;
  };

  void Add(QuadKind kind, const std::shared_ptr<Texture>& texture, const Quad& quad) {
    if (runs_.empty() || runs_.back().Kind != kind || runs_.back().Texture != texture) runs_.push_back({kind, texture});
    runs_.back().Corners.insert(runs_.back().Corners.end(), quad.begin(), quad.end());
  }
  void Clear() { runs_.clear(); }
  std::span<const Run> Runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
};

}  // namespace tandemere::engine
