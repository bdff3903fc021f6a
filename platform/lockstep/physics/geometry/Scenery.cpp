/*
 * Builds the bounds tree by halving the items along the axis where their centres differ most,
 * until single items remain. Each subtree is laid out as its root, its first half, then its
 * second, and a root gets its joint box, mask and size only once both halves are in place.
 */
#include "platform/lockstep/physics/geometry/Scenery.h"

#include <algorithm>
#include <utility>

namespace tandemere::lockstep {
namespace {

// Left undivided, since only comparisons use it and halving could round.
FPVector3 TwiceTheCenter(const BoundsTree::Item& item) { return item.Bounds.Min + item.Bounds.Max; }

/// The axis along which the items' centres are spread widest.
FP FPVector3::*WidestAxis(std::span<const BoundsTree::Item> items) {
  Aabb centers = Aabb::Around(TwiceTheCenter(items.front()), 0);
  for (const BoundsTree::Item& item : items) centers = centers.Union(Aabb::Around(TwiceTheCenter(item), 0));
  const FPVector3 spread = centers.Max - centers.Min;
  if (spread.X >= spread.Y && spread.X >= spread.Z) return &FPVector3::X;
  return spread.Z >= spread.Y ? &FPVector3::Z : &FPVector3::Y;
}

}  // namespace

void BoundsTree::Build(std::span<Item> items) {
  nodes_.clear();
  if (!items.empty()) AddSubtree(items);
}

void BoundsTree::AddSubtree(std::span<Item> items) {
  const size_t root = nodes_.size();
  // Final for a single item; otherwise it reserves the root's place ahead of its halves.
  nodes_.push_back({items.front()});
  if (items.size() == 1) return;

  // The id breaks ties, so each half holds the same items whichever standard library made the cut.
  const size_t half = items.size() / 2;
  const auto place = [axis = WidestAxis(items)](const Item& item) {
    return std::pair((item.Bounds.Min.*axis + item.Bounds.Max.*axis).Raw, item.Id);
  };
  std::nth_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(half), items.end(),
                   [&](const Item& a, const Item& b) { return place(a) < place(b); });
  AddSubtree(items.first(half));
  AddSubtree(items.subspan(half));

  const Node& first = nodes_[root + 1];
  const Node& second = nodes_[root + 1 + first.Size];
  // Three items split into 1 and 2, giving subtrees of 1 and 3 nodes and a root of size 5.
  nodes_[root] = {{first.Bounds.Union(second.Bounds), first.Mask | second.Mask}, 1 + first.Size + second.Size};
}

}  // namespace tandemere::lockstep
