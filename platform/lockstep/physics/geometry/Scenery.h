#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/physics/geometry/Solid.h"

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

/// What physics needs to know about a collider apart from its shape.
struct Surface {
  /// None for a static collider of the map.
  EntityRef Entity;
  /// The place in the map's list of static colliders; -1 for an entity.
  int32_t StaticIndex = -1;
  int32_t Layer = 0;
  bool IsTrigger = false;
  bool ReportsCollisions = false;
  FP Friction;
  FP Restitution;
};

/// Solids that don't move, indexed by where they are.
class Scenery {
 public:
  /// A collider, or one triangle of it.
  struct Piece {
    Surface Owner;
    geometry::Solid Solid;
  };

  static constexpr uint32_t kAllLayers = ~uint32_t{0};

  void Clear() { pieces_.clear(); }
  void Add(const Surface& owner, const geometry::Solid& solid) { pieces_.push_back({owner, solid}); }
  /// Call after the last `Add` and before searching.
  void Index() {
    items_.clear();
    for (const Piece& piece : pieces_) {
      const uint32_t layer_bit = uint32_t{1} << (piece.Owner.Layer & 31);
      items_.push_back({geometry::BoundsOf(piece.Solid), layer_bit, static_cast<uint32_t>(items_.size())});
    }
    tree_.Build(items_);
  }

  /// Calls `visit` with each piece on one of the layers whose bounds overlap `bounds`.
  template <class Visitor>
  void Search(const Aabb& bounds, uint32_t layer_bits, Visitor&& visit) const {
    tree_.Search(bounds, layer_bits, [&](uint32_t id) { visit(pieces_[id]); });
  }

 private:
  std::vector<Piece> pieces_;
  std::vector<BoundsTree::Item> items_;
  BoundsTree tree_;
};

}  // namespace tandemere::lockstep
