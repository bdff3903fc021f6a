/*
 * Loads collider shapes from content and lists the entities with colliders for queries. Adding a
 * collider drops that list, which the next call to `On` builds again, and refits a body that the
 * entity already has.
 */
#include "platform/lockstep/physics/PhysicsCollider3D.h"

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"

namespace tandemere::lockstep {

namespace {

FP ReadSize(const core::Node& node, AssetLoader& loader) {
  FP size;
  loader.Read(node, size);
  if (size <= 0) node.Fail("a size must be above 0");
  return size;
}

Shape3D ReadBox(const core::Node& node, AssetLoader& loader) {
  loader.AllowOnly(node, {"Type", "LocalPosition", "Extents"});
  FPVector3 extents;
  loader.Read(node["Extents"], extents);
  // `Abs` changes a vector only if a component is negative. Zero passes, so a box may be flat,
  // while a radius or half height of 0 fails.
  if (extents != extents.Abs()) node["Extents"].Fail("extents can't be negative");
  return Shape3D::CreateBox(extents);
}

Shape3D ReadPrism(const core::Node& node, AssetLoader& loader) {
  loader.AllowOnly(node, {"Type", "LocalPosition", "Points", "HalfHeight"});
  Shape3D prism{.Type = Shape3DType::Prism, .Extents = {0, ReadSize(node["HalfHeight"], loader), 0}};
  // The outline is too big for a component, so the same node is also loaded as an asset.
  loader.Read(node, prism.Polygon);
  std::vector<FPVector2> points;
  loader.Read(node["Points"], points);
  for (const FPVector2& point : points) {
    // The farthest corner sets the radius: an outline point at (3, 0) with a half height of 4
    // gives 5.
    prism.BroadRadius = FPMath::Max(prism.BroadRadius, (FPVector3::FromXZ(point) + prism.Extents).Magnitude());
  }
  return prism;
}

}  // namespace

void Shape3D::Load(const core::Node& node, AssetLoader& loader) {
  switch (node["Type"].As<Shape3DType>()) {
    case Shape3DType::Sphere:
      loader.AllowOnly(node, {"Type", "LocalPosition", "Radius"});
      *this = CreateSphere(ReadSize(node["Radius"], loader));
      break;
    case Shape3DType::Box: *this = ReadBox(node, loader); break;
    case Shape3DType::Prism: *this = ReadPrism(node, loader); break;
  }
  // Has to follow the switch, whose cases assign a whole new shape and would wipe the position.
  loader.Read(node, "LocalPosition", LocalPosition);
}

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
  // The mask only rules out the entire list. With entries on layers 1 and 3, asking for 2 gives
  // nothing, but asking for 3 gives both, so the caller still has to compare each entry's `Layer`.
  // The span points into `entries_` and doesn't outlive a rebuild.
  if ((used_layers_.Bits & layers.Bits) == 0) return {};
  return entries_;
}

}  // namespace tandemere::lockstep
