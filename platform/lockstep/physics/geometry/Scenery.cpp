#include "platform/lockstep/physics/geometry/Scenery.h"

namespace tandemere::lockstep {

void Scenery::Index() {
  items_.clear();
  for (const Piece& piece : pieces_) {
    const uint32_t layer_bit = uint32_t{1} << (piece.Owner.Layer & 31);
    items_.push_back({geometry::BoundsOf(piece.Solid), layer_bit, static_cast<uint32_t>(items_.size())});
  }
  tree_.Build(items_);
}

}  // namespace tandemere::lockstep
