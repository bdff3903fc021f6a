#include "platform/lockstep/physics/PhysicsCollider3D.h"

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"

namespace tandemere::lockstep {

void PhysicsCollider3D::OnAdded(Frame& frame, EntityRef entity) const {
  frame.Scratch<ColliderRoster>().Invalidate();
  if (auto* body = frame.TryGet<PhysicsBody3D>(entity)) body->FitTo(Shape);
}

std::span<const ColliderRoster::Entry> ColliderRoster::On(const Frame& frame, LayerMask layers) {
  if (frame_ != &frame || epoch_ != frame.Context().Epoch) {
    frame_ = &frame;
    epoch_ = frame.Context().Epoch;
    entries_.clear();
    used_layers_ = {};
    for (const auto [entity, collider] : frame.Filter<PhysicsCollider3D>()) {
      entries_.push_back({entity, LayerMask::Of(collider.Layer)});
      used_layers_ = used_layers_ | entries_.back().Layer;
    }
  }
  if ((used_layers_.Bits & layers.Bits) == 0) return {};
  return entries_;
}

}  // namespace tandemere::lockstep
