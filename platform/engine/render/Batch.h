#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

class Material;
class PropertyBlock;
class Texture;

/// A vertex of triangles that are made anew each frame. Shaders read it as `aPosition`, `aUv`, `aColor` and
/// `aExtra0` to `aExtra2`.
struct BatchVertex {
  Vec3 Position{0};
  Vec2 Uv{0};
  Color32 Color{255, 255, 255, 255};
  /// Free for a shader's own use.
  std::array<Vec4, 3> Extra{};
  /// Set when batches are drawn together: which of them the vertex belongs to.
  uint32_t Part = 0;
};

/// The corners of `area` in the x-y plane, showing the part `uvs` of a texture, in the order that `AddQuads` takes.
std::array<BatchVertex, 4> QuadOf(const Rect& area, const Rect& uvs = {0, 0, 1, 1},
                                  Color32 color = {255, 255, 255, 255});

/// How a batch is drawn. What it points to must live until the frame has been drawn.
struct BatchStyle {
  /// Null draws texture times vertex colour, alpha blended and double sided.
  const engine::Material* Material = nullptr;
  /// Takes the place of the material's "_MainTex".
  const engine::Texture* Texture = nullptr;
  /// Laid over the values of the renderer's block and of the material.
  const PropertyBlock* Properties = nullptr;
  /// From the vertices' space to the world, or to pixels in an overlay.
  Mat4 Transform{1};
  /// Nothing shows outside this rectangle of the vertices' own x and y. The shader must call `ClipCoverage`.
  std::optional<Rect> Clip;
  /// Orders the batches of overlays, lowest first. In the world, the renderer's sorting order does that.
  int Order = 0;

  bool operator==(const BatchStyle&) const = default;
};

/// Collects triangle batches for one view. They are drawn in the order added, and neighbours of one style in one call.
class BatchList {
 public:
  /// A run of `Indices()` with one style.
  struct Batch {
    BatchStyle Style;
    uint32_t FirstIndex;
    uint32_t IndexCount;
  };

  /// Copies the triangles. `indices` count from the start of `vertices`; one beyond them throws.
  void Add(const BatchStyle& style, std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);
  /// Copies quads of four vertices each: bottom left, top left, top right, bottom right. Returns the copies, which
  /// may be changed until the next call.
  std::span<BatchVertex> AddQuads(const BatchStyle& style, std::span<const BatchVertex> corners);

  /// Appends a run of indices again, marks the vertices that they name as of that part, and returns where the copy
  /// begins. Copies made one after another make one run.
  uint32_t Repeat(uint32_t first_index, uint32_t index_count, uint32_t part);

  /// Keeps the next batch from joining the last.
  void Separate() { may_join_ = false; }
  void Clear();

  std::span<const Batch> Batches() const { return batches_; }
  std::span<const BatchVertex> Vertices() const { return vertices_; }
  std::span<const uint32_t> Indices() const { return indices_; }

 private:
  /// Appends the vertices, makes room in a batch for `index_count` more indices, and returns the first vertex's index.
  uint32_t Extend(const BatchStyle& style, std::span<const BatchVertex> vertices, size_t index_count);

  std::vector<Batch> batches_;
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  bool may_join_ = false;
};

}  // namespace tandemere::engine
