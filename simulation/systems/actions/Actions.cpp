/*
 * Plays action states over time, switches between them and carries out the effects they set off.
 * Update advances the current state each tick and runs its timed actions in list order; a state
 * that ends without looping goes through EndCurrentState and StartNewState to its successor. The
 * effects are AtomicAction classes, whose Execute looks up the component it needs on the character
 * and does nothing if that is absent. Execute is const, so what it changes lies in the frame and
 * not in the action.
 */
#include "simulation/systems/actions/Actions.h"

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {
namespace {

// Runs the timed actions that have come due, starting from the first one not yet run. It stops at
// the first that is still to come, so the list must be sorted by TimeIndex: with times 1 and 0,
// the second action would wait for the first. AtomicsActionsPassed is the place in the list, which
// keeps each action to one run per pass.
void FireDueActions(Frame& frame, const ActionStateAnimation& state, ActionPerformer& performer,
                    const PlayerInfo& info) {
  while (static_cast<size_t>(performer.AtomicsActionsPassed) < state.TimedAtomicActions.size()) {
    const TimedAtomicAction& timed = state.TimedAtomicActions[performer.AtomicsActionsPassed];
    if (timed.TimeIndex > performer.TimeIndex) return;
    // Counted first, so that one that throws isn't tried again in every tick.
    ++performer.AtomicsActionsPassed;
    if (const AtomicAction* action = frame.FindAsset(timed.AtomicAction)) action->Execute(frame, info);
  }
}

}  // namespace

void ActionPerformerSystem::Update(Frame& frame, EntityRef, ActionPerformer& performer, PlayerInfo& info) {
  if (!performer.CurrentState.IsValid()) return;
  const auto* const state = frame.FindAsset<ActionStateAnimation>(performer.CurrentState.Id);
  if (!state) {
    return Log::Error(
        "Trying to update within state '{0}' but it is not an ActionStateAnimation. This behaviour is not defined. If "
        "it's an ActionStateGroup, it should descend into the first ActionStateAnimation on entry.",
        frame.Asset(performer.CurrentState).Path);
  }

  performer.TimeIndex += frame.DeltaTime;
  FireDueActions(frame, *state, performer, info);
  // The due actions have run by now, so a state with a Duration of 0 still fires those due within
  // its first tick before it ends in that same tick.
  if (performer.TimeIndex < state->Duration) return;

  if (state->Loop) {
    // The time past the end is dropped rather than carried into the next pass, and the cleanup
    // actions aren't run between passes.
    performer.TimeIndex = 0;
    performer.AtomicsActionsPassed = 0;
    return;
  }
  // GetDefaultNextState reads CurrentState, which EndCurrentState clears, so it has to go first.
  // With no state left, StartNewState doesn't ask Allows, and even a state that refuses requests
  // gives way to its successor when its time is up.
  const AssetRefActionState next = performer.GetDefaultNextState(frame);
  performer.EndCurrentState(frame, info);
  if (next.IsValid()) performer.StartNewState(frame, info, next);
}

/// Pushes the loose objects near a point. Its vectors are in the character's own space.
class AtomicActionCreateImpulse final : public AtomicAction {
 public:
  FPVector3 posOffset;
  FPVector3 force;
  FP radius;
  TD_RECORD(AtomicActionCreateImpulse, posOffset, force, radius)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    const auto* const character = frame.TryGet<Transform3D>(player_info.EntityRef);
    // The offset is a point and takes the character's position and rotation, while the force is a
    // direction and is only rotated. For a character turned by 90 degrees about y, an offset of
    // (0, 0, 1) lies one unit along x from it.
    if (character) PushDynamicObjects(frame, character->ToWorld(posOffset), radius, character->Rotation * force);
  }
};

/// Creates an entity that faces the way the character does. Its vectors are in the character's own space.
class AtomicActionSpawn final : public AtomicAction {
 public:
  AssetRefEntityPrototype PrototypeRef;
  FPVector3 PosOffset;
  FPVector3 Velocity;
  /// Not read.
  FP Variation;
  TD_RECORD(AtomicActionSpawn, PrototypeRef, PosOffset, Velocity, Variation)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    const auto* const character = frame.TryGet<Transform3D>(player_info.EntityRef);
    if (!character) return;
    const EntityRef entity = frame.Create(PrototypeRef);
    if (auto* transform = frame.TryGet<Transform3D>(entity)) {
      *transform = {character->ToWorld(PosOffset), character->Rotation};
    }
    if (auto* body = frame.TryGet<PhysicsBody3D>(entity)) body->Velocity = character->Rotation * Velocity;
  }
};

/// New values for some of the avatar's part slots.
struct AvatarModsUpdate {
  std::array<bool, 32> WriteComponent{};
  std::array<int16_t, 32> Components{};
  TD_RECORD(AvatarModsUpdate, WriteComponent, Components)
};

/// Overwrites the chosen avatar parts.
class AtomicActionUpdateAvatarModsComponents final : public AtomicAction {
 public:
  AvatarModsUpdate UpdateComponentsData;
  TD_RECORD(AtomicActionUpdateAvatarModsComponents, UpdateComponentsData)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    auto* const mods = frame.TryGet<AvatarMods>(player_info.EntityRef);
    if (!mods) return;
    // Both update arrays have 32 entries, so the avatar must not have more slots than that. With
    // only WriteComponent[0] set and Components starting with 1 and 99, slot 0 becomes 1 and slot
    // 1 keeps its value.
    for (size_t slot = 0; slot < mods->Components.size(); ++slot) {
      if (UpdateComponentsData.WriteComponent[slot]) mods->Components[slot] = UpdateComponentsData.Components[slot];
    }
    frame.Events.AvatarModsComponentsUpdated(player_info, *mods);
  }
};

/// Sets some of the character's base flags.
class AtomicActionSetCharacterFlags final : public AtomicAction {
 public:
  CharacterFlags Flags{};
  TD_RECORD(AtomicActionSetCharacterFlags, Flags)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* set = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef)) set->SetFlags(frame, player_info, Flags);
  }
};

/// Clears some of the character's base flags.
class AtomicActionUnsetCharacterFlags final : public AtomicAction {
 public:
  CharacterFlags Flags{};
  TD_RECORD(AtomicActionUnsetCharacterFlags, Flags)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* set = frame.TryGet<CharacterFlagsSet>(player_info.EntityRef)) set->UnsetFlags(frame, player_info, Flags);
  }
};

/// Switches the character's movement tuning.
class AtomicActionChangeMovementProps final : public AtomicAction {
 public:
  AssetRefCharacterPhysicsData Value;
  TD_RECORD(AtomicActionChangeMovementProps, Value)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* tuning = frame.TryGet<CharacterPhysicsDataRef>(player_info.EntityRef)) tuning->Value = Value;
  }
};

void RegisterActionAssets(Schema& schema) {
  schema.AddAsset<ActionState>();
  schema.AddAsset<ActionStateAnimation>();
  schema.AddAsset<ActionStateGroup>();

  schema.AddAsset<AtomicAction>();
  schema.AddAsset<AtomicActionChangeMovementProps>();
  schema.AddAsset<AtomicActionCreateImpulse>();
  schema.AddAsset<AtomicActionSetCharacterFlags>();
  schema.AddAsset<AtomicActionSpawn>();
  schema.AddAsset<AtomicActionUnsetCharacterFlags>();
  schema.AddAsset<AtomicActionUpdateAvatarModsComponents>();
}

namespace {

struct ImpulseWorkSpace {
  HitCollection3D Hits;
};

}  // namespace

// Each body found gets the whole impulse, whatever its distance from the centre, so the change in
// its velocity depends only on its mass: (0, 8, 4) adds (0, 4, 2) to a body of mass 2.
void PushDynamicObjects(Frame& frame, const FPVector3& centre, FP radius, const FPVector3& impulse) {
  const QueryFilter filter{frame.SimulationConfig().GetLayerMask({"Dynamic Objects"}), QueryOptions::HitDynamics};
  HitCollection3D& hits = frame.Scratch<ImpulseWorkSpace>().Hits;
  Physics3D::OverlapSphere(frame, centre, radius, filter, hits);
  for (const Hit3D& hit : hits) frame.Get<PhysicsBody3D>(hit.Entity).AddLinearImpulse(impulse);
}

void ActionPerformer::StartNewState(Frame& frame, const PlayerInfo& player_info, AssetRefActionState state) {
  if (frame.Has<Destroy>(player_info.EntityRef)) return;
  const ActionState* const requested = frame.FindAsset(state);
  if (!requested) return Log::Error("StartNewState called with invalid assetRefActionState");
  if (const ActionState* current = frame.FindAsset(CurrentState)) {
    // A refused request leaves the current state running, with its cleanup actions not run.
    // Without a current state there is nothing to ask.
    if (!current->Allows(state)) return;
    EndCurrentState(frame, player_info);
  }

  const ActionState& leaf = requested->Leaf();
  CurrentState = &leaf;
  // Leaf() can still end at a group, one with no animation to play. It is kept as the current
  // state without an event, and Update logs an error each tick until another state replaces it.
  if (dynamic_cast<const ActionStateGroup*>(&leaf)) return Log::Error("Dead leaf state: {0}.", leaf.Path);
  AtomicsActionsPassed = 0;
  TimeIndex = 0;
  frame.Events.ActionStateChanged(player_info, *this);
}

void ActionPerformer::EndCurrentState(Frame& frame, const PlayerInfo& player_info) {
  if (const auto* animation = dynamic_cast<const ActionStateAnimation*>(frame.FindAsset(CurrentState))) {
    for (const AssetRefAtomicAction cleanup : animation->CleanupAtomicActions) {
      if (const AtomicAction* action = frame.FindAsset(cleanup)) action->Execute(frame, player_info);
    }
  }
  CurrentState = {};
  TimeIndex = 0;
  AtomicsActionsPassed = 0;
}

// The first entry of AllNextStates is the default. Without a state or successors the result is an
// invalid reference, on which Update starts nothing.
AssetRefActionState ActionPerformer::GetDefaultNextState(const Frame& frame) const {
  const ActionState* const current = frame.FindAsset(CurrentState);
  return current && !current->AllNextStates.empty() ? current->AllNextStates.front() : AssetRefActionState{};
}

}  // namespace tandemere::sim
