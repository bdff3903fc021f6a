/*
 * Defines the effects that an action state can set off on a character, and registers their classes
 * and those of the states in the schema. An effect's fields are its settings. Execute looks up the
 * component it needs through the player's entity and has no effect if it is missing. Flags are
 * changed through CharacterFlagsSet and pushes go through PushDynamicObjects, while the other
 * effects write to components themselves.
 */
#include "simulation/systems/actions/AtomicActions.h"

#include "platform/lockstep/assets/EntityPrototype.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/assets/CharacterPhysicsData.h"
#include "simulation/model/events/PlayerEvents.h"
#include "simulation/systems/actions/Impulses.h"

namespace tandemere::sim {

/// Pushes the loose objects near a point. Its vectors are in the character's own space.
class AtomicActionCreateImpulse final : public AtomicAction {
 public:
  FPVector3 posOffset;
  FPVector3 force;
  FP radius;
  TD_RECORD(AtomicActionCreateImpulse, posOffset, force, radius)

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    const auto* const character = frame.TryGet<Transform3D>(player_info.EntityRef);
    // ToWorld places the offset relative to the character, while the force is only turned, since a
    // direction has no position. For a character turned by 90 degrees about y, a force of (0, 8,
    // 4) becomes (4, 8, 0).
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
    // Placement and velocity are each set only if the prototype gave the entity the component for
    // it, so one without a body can be spawned too.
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
    // The loop runs over the avatar's slots but also indexes the two 32-entry arrays, so the
    // avatar must not have more slots than they hold. A slot whose flag is false keeps its value,
    // whatever Components holds for it.
    for (size_t slot = 0; slot < mods->Components.size(); ++slot) {
      if (UpdateComponentsData.WriteComponent[slot]) mods->Components[slot] = UpdateComponentsData.Components[slot];
    }
    // Raised once, after all the slots are written, and even if none was chosen.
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
    // The old value isn't kept anywhere here, so going back to it takes another action of this
    // class, for example among a state's CleanupAtomicActions.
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

}  // namespace tandemere::sim
