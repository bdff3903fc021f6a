/*
 * Gathers triangles into shared vertex and index lists, cut into batches by style. `Add` and
 * `AddQuads` both go through `Extend`, which opens or lengthens a batch and counts its indices
 * before they exist, so the caller must append exactly that many straight afterwards.
 */
#include "platform/engine/render/Batch.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace tandemere::engine {

std::array<BatchVertex, 4> QuadOf(const Rect& area, const Rect& uvs, Color32 color) {
  const auto corner = [&](float x, float y) {
    return BatchVertex{Vec3(area.Min() + area.Size() * Vec2(x, y), 0), uvs.Min() + uvs.Size() * Vec2(x, y), color};
  };
  return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

void BatchList::Add(const BatchStyle& style, std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  // Checked before anything is appended, so a throw leaves the list as it was.
  if (std::ranges::max(indices) >= vertices.size())
    throw core::OutOfRangeError("A batch's index is beyond its vertices");
  const uint32_t base = Extend(style, vertices, indices.size());
  for (const uint32_t index : indices) indices_.push_back(base + index);
}

std::span<BatchVertex> BatchList::AddQuads(const BatchStyle& style, std::span<const BatchVertex> corners) {
  // Leftover corners are dropped: 7 corners make one quad.
  const size_t quads = corners.size() / 4;
  if (quads == 0) return {};
  const uint32_t first = Extend(style, corners.first(quads * 4), quads * 6);
  size_t at = indices_.size();
  indices_.resize(at + quads * 6);
  for (uint32_t base = first; base < first + quads * 4; base += 4) {
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_[at++] = base + corner;
  }
  return std::span(vertices_).subspan(first, quads * 4);
}

uint32_t BatchList::Repeat(uint32_t first_index, uint32_t index_count, uint32_t part) {
  // Widened to `size_t` so that the sum can't wrap around in 32 bits.
  if (size_t{first_index} + index_count > indices_.size()) throw core::OutOfRangeError("No such run of indices");
  const auto copy = static_cast<uint32_t>(indices_.size());
  for (uint32_t i = first_index; i < first_index + index_count; ++i) {
    const uint32_t index = indices_[i];
    // The vertices are shared, not copied, so repeating them again replaces their part.
    vertices_[index].Part = part;
    indices_.push_back(index);
  }
  // The copies belong to no batch. If a batch of indices 0 to 5 is followed by copies at 6 to 11,
  // joining it would make its run cover the copies instead of the new indices.
  may_join_ = false;
  return copy;
}

void BatchList::Clear() {
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  may_join_ = false;
}

uint32_t BatchList::Extend(const BatchStyle& style, std::span<const BatchVertex> vertices, size_t index_count) {
  // `may_join_` is false while there are no batches, which keeps `back()` from being called on an
  // empty list.
  if (!may_join_ || batches_.back().Style != style) {
    batches_.push_back({style, static_cast<uint32_t>(indices_.size()), 0});
  }
  may_join_ = true;
  batches_.back().IndexCount += static_cast<uint32_t>(index_count);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  return base;
}

}  // namespace tandemere::engine
