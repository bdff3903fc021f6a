#pragma once

#include <cstdint>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/physics/geometry/BoundsTree.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {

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
