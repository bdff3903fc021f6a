/*
 * Completes entities while their authored prototypes become components: some overrides add what a
 * character controller works on, others fill in values that depend on the frame, such as a tile's
 * number or the first presentation state. That state is put together from what the entity carries
 * at this moment, so components that arrive later have no part in it.
 */
#include "simulation/model/Prototypes.h"

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {
namespace {

using Context = PrototypeMaterializationContext;

void AddControllerComponents(lockstep::Frame& frame, EntityRef entity) {
  frame.Add<CharacterPhysicsInput>(entity);
  frame.Add<CharacterPhysicsJump>(entity);
  frame.Add<EffectiveContact>(entity);
  frame.Add<EffectiveContactFrame>(entity);
}

/// Zero for an entity that has no movement tuning, or whose tuning is missing.
FPVector3 JoystickOf(const lockstep::Frame& frame, EntityRef entity) {
  const auto* const reference = frame.TryGet<_CharacterPhysicsDataRef>(entity);
  const CharacterPhysicsData* const tuning = reference ? frame.FindAsset(reference->Value) : nullptr;
  if (!tuning) return {};
  // An entity whose tuning came through `_CharacterPhysicsDataRef_Prototype` got its input
  // component there too, hence `Get` without a check. A full push along y at a speed of 5 gives
  // (0, 0, 5).
  return FPVector3::FromXZ(frame.Get<CharacterPhysicsInput>(entity).JoystickDirection) * tuning->MovementSpeed;
}

}  // namespace

void CharacterPhysicsDataRef_Prototype::MaterializeUser(lockstep::Frame& frame, CharacterPhysicsDataRef&,
                                                        const Context& context) const {
  frame.Add<CharacterFlagsSet>(context.Entity);
  AddControllerComponents(frame, context.Entity);
}

void _CharacterPhysicsDataRef_Prototype::MaterializeUser(lockstep::Frame& frame, _CharacterPhysicsDataRef&,
                                                         const Context& context) const {
  AddControllerComponents(frame, context.Entity);
}

void Hexagon_Prototype::MaterializeUser(lockstep::Frame& frame, Hexagon& result, const Context&) const {
  // Numbers follow the order of creation as long as no tile is removed in between.
  result.ID = frame.ComponentCount<Hexagon>();
  result.SetState(frame, result.State);
}

void PresentationID_Prototype::MaterializeUser(lockstep::Frame& frame, PresentationID& result,
                                               const Context& context) const {
  const EntityRef entity = context.Entity;
  result.Value = entity.Index;
  PresentationFrameState state = PresentationFrameState::None();
  state.Transform = frame.Get<Transform3D>(entity);
  // Without a body, velocity and joystick stay as `None()` left them.
  if (const auto* body = frame.TryGet<PhysicsBody3D>(entity)) {
    state.Velocity = body->Velocity;
    state.Joystick = JoystickOf(frame, entity);
  }
  frame.Set(entity, PresentationFrame{state});
}

}  // namespace tandemere::sim
