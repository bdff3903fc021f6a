#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/physics/geometry/Aabb.h"

namespace tandemere::lockstep {

/// Finds, among many fixed boxes, those that overlap a given one. The tree depends only on the boxes it was built from,
/// so every device visits them in the same order.
class BoundsTree {
 public:
  struct Item {
    Aabb Bounds;
    /// A search visits the item only when it asks for one of these bits.
    uint32_t Mask = 0;
    uint32_t Id = 0;
  };

  /// Replaces the contents, reusing the memory, and leaves `items` reordered. Ids must be distinct.
  void Build(std::span<Item> items);

  /// Calls `visit` with the id of each item that overlaps `bounds` and shares a bit with `mask`.
  template <class Visitor>
  void Search(const Aabb& bounds, uint32_t mask, Visitor&& visit) const {
    for (const Node *node = nodes_.data(), *end = node + nodes_.size(); node != end;) {
      const bool wanted = (node->Mask & mask) != 0 && node->Bounds.Overlaps(bounds);
      if (wanted && node->Size == 1) visit(node->Id);
      node += wanted ? 1 : node->Size;
    }
  }

 private:
  /// Nodes lie in depth-first order, so a search skips a subtree by its size and needs no stack.
  struct Node : Item {
    uint32_t Size = 1;
  };

  void AddSubtree(std::span<Item> items);

  std::vector<Node> nodes_;
};

}  // namespace tandemere::lockstep
