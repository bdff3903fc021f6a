/*
 * Watches bodies against the global bounds and brings stray characters back. One system signals a
 * body that is outside; the other resets that body and queues a spawn request made from the
 * character. The check runs on verified frames alone, so a fall that is merely predicted queues
 * nothing.
 */
#include "simulation/systems/spawning/OutOfBoundsSystems.h"

#include "simulation/model/PlayerSpawnData.h"
#include "simulation/model/assets/GlobalConstants.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/systems/character/PhysicsBodyExtensions.h"

namespace tandemere::sim {
namespace {

bool IsGoneByNextTick(const Frame& frame, EntityRef entity) {
  const auto* const countdown = frame.TryGet<SelfDestruct>(entity);
  // A lifetime of exactly one tick already counts as gone, hence the `<=`.
  return frame.Has<Destroy>(entity) || (countdown && countdown->Lifetime <= frame.DeltaTime);
}

}  // namespace

void OutOfBoundsSystem::OnInit(Frame& frame) {
  bounds_ = GlobalConstantsExtensions::GetGlobalConstantsData(frame).OutOfBounds;
}

void OutOfBoundsSystem::Update(Frame& frame) {
  if (frame.IsVerified()) EntitySystem::Update(frame);
}

void OutOfBoundsSystem::Update(Frame& frame, EntityRef entity, Transform3D& transform, PhysicsBody3D&) {
  const FPVector3 min = bounds_.Min();
  const FPVector3 max = bounds_.Max();
  const auto [x, y, z] = transform.Position;
  // One axis beyond its limits is enough.
  if (IsOutOfBounds(min.X, max.X, x) || IsOutOfBounds(min.Y, max.Y, y) || IsOutOfBounds(min.Z, max.Z, z)) {
    frame.Signals.OnOutOfBounds(entity);
  }
}

void MovementSafetyNetSystem::OnOutOfBounds(Frame& frame, EntityRef entity) {
  auto* const body = frame.TryGet<PhysicsBody3D>(entity);
  // Other bodies keep falling: without PlayerInfo there is nothing to build a request from.
  if (!body || !frame.Has<PlayerInfo>(entity)) return;
  PhysicsBodyExtensions::Reset(*body);
  // A request that outlived its character would create a new one.
  if (!IsGoneByNextTick(frame, entity)) PlayerSpawnData::Enqueue(frame, entity);
}

}  // namespace tandemere::sim
