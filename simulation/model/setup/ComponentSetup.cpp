/*
 * Registers the game's components with the schema and defines how some of them complete their
 * entity when it is built from a prototype. Most components need only their authored fields; four
 * have a prototype class whose `MaterializeUser` adds companion components or derives values from
 * the frame. `RegisterComponents` ties each component to its prototype class and, through the
 * local `Add`, to an expected size. Components marked `NotAuthored` are put on entities by code,
 * here or elsewhere, instead of by content.
 */
#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/components/PortalComponents.h"
#include "simulation/model/components/ToolComponents.h"

namespace tandemere::sim {

// The prototypes that complete their entity. Every other component is just copied from its authored fields.

/// Adds `CharacterFlagsSet` and the character controller's components, where they are missing.
class CharacterPhysicsDataRef_Prototype final : public ComponentPrototypeOf<CharacterPhysicsDataRef> {
  void MaterializeUser(lockstep::Frame& frame, CharacterPhysicsDataRef& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Adds the character controller's components, where they are missing.
class _CharacterPhysicsDataRef_Prototype final : public ComponentPrototypeOf<_CharacterPhysicsDataRef> {
  void MaterializeUser(lockstep::Frame& frame, _CharacterPhysicsDataRef& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Numbers the tile and stamps it with the tick.
class Hexagon_Prototype final : public ComponentPrototypeOf<Hexagon> {
  // On entry `result` already holds the authored fields; the override adjusts them in place.
  void MaterializeUser(lockstep::Frame& frame, Hexagon& result,
                       const PrototypeMaterializationContext& context) const override;
};

/// Takes the entity's index, and gives the entity its first `PresentationFrame`.
class PresentationID_Prototype final : public ComponentPrototypeOf<PresentationID> {
  void MaterializeUser(lockstep::Frame& frame, PresentationID& result,
                       const PrototypeMaterializationContext& context) const override;
};

namespace {

using Context = PrototypeMaterializationContext;

// All four are registered as `NotAuthored`, so content can't supply them. Both physics prototypes
// call this to give their entity the full set.
void AddControllerComponents(lockstep::Frame& frame, EntityRef entity) {
  frame.Add<CharacterPhysicsInput>(entity);
  frame.Add<CharacterPhysicsJump>(entity);
  frame.Add<EffectiveContact>(entity);
  frame.Add<EffectiveContactFrame>(entity);
}

/// Zero for an entity that has no movement tuning, or whose tuning is missing.
FPVector3 JoystickOf(const lockstep::Frame& frame, EntityRef entity) {
  // Only `_CharacterPhysicsDataRef` is consulted; an entity that has just
  // `CharacterPhysicsDataRef` gets zero.
  const auto* const reference = frame.TryGet<_CharacterPhysicsDataRef>(entity);
  const CharacterPhysicsData* const tuning = reference ? frame.FindAsset(reference->Value) : nullptr;
  // Leaving here also spares entities without tuning the `Get` below, which needs a
  // `CharacterPhysicsInput`.
  if (!tuning) return {};
  // The planar direction is laid on the ground plane and scaled to a velocity: (0, 0.5) at a
  // `MovementSpeed` of 4 gives (0, 0, 2).
  return FPVector3::FromXZ(frame.Get<CharacterPhysicsInput>(entity).JoystickDirection) * tuning->MovementSpeed;
}

}  // namespace

// The reference itself needs no work, so the parameter is unnamed; what matters is what joins it
// on the entity.
void CharacterPhysicsDataRef_Prototype::MaterializeUser(lockstep::Frame& frame, CharacterPhysicsDataRef&,
                                                        const Context& context) const {
  frame.Add<CharacterFlagsSet>(context.Entity);
  AddControllerComponents(frame, context.Entity);
}

// Differs from the prototype above in one point: it adds no `CharacterFlagsSet`, so code that
// handles these entities can't count on one.
void _CharacterPhysicsDataRef_Prototype::MaterializeUser(lockstep::Frame& frame, _CharacterPhysicsDataRef&,
                                                         const Context& context) const {
  AddControllerComponents(frame, context.Entity);
}

void Hexagon_Prototype::MaterializeUser(lockstep::Frame& frame, Hexagon& result, const Context&) const {
  // Taken from the number of tiles in the frame at this moment, so ids follow the order in which
  // tiles are materialised. An authored id is overwritten.
  result.ID = frame.ComponentCount<Hexagon>();
  // Passing the tile its own authored state looks redundant, but going through the setter is what
  // records the tick.
  result.SetState(frame, result.State);
}

void PresentationID_Prototype::MaterializeUser(lockstep::Frame& frame, PresentationID& result,
                                               const Context& context) const {
  const EntityRef entity = context.Entity;
  // Replaces any authored value, so the id identifies the entity within the frame and not its
  // prototype.
  result.Value = entity.Index;
  // Starting from `None()` gives velocity and joystick defined values for an entity without a
  // physics body.
  PresentationFrameState state = PresentationFrameState::None();
  // The entity must have its `Transform3D` by now; `Get` throws when it is missing, whereas the
  // body below is optional.
  state.Transform = frame.Get<Transform3D>(entity);
  if (const auto* body = frame.TryGet<PhysicsBody3D>(entity)) {
    // Velocity and joystick are filled together: without a body the joystick isn't looked up, even
    // if the entity has movement tuning.
    state.Velocity = body->Velocity;
    state.Joystick = JoystickOf(frame, entity);
  }
  // Stored at creation, so the entity has a presentation state from the start and readers needn't
  // wait for a later update.
  frame.Set(entity, PresentationFrame{state});
}

namespace {

/// The size is checked, so that a component's layout doesn't change by accident.
template <class T, size_t kSize, class Prototype = ComponentPrototypeOf<T>>
void Add(Schema& schema) {
  // Checked at compile time: if `Cooldown` grew from 8 to 12 bytes, the build would stop until its
  // number below was changed as well. The prototype defaults to plain copying of authored fields.
  static_assert(sizeof(T) == kSize);
  schema.AddComponent<T, Prototype>();
}

}  // namespace

// Must run in the same order wherever snapshots are exchanged. Inserting a component in the middle
// shifts the ids of those after it.
void RegisterComponents(Schema& schema) {
  // The globals go through a separate call, apart from the components that entities carry.
  schema.AddGlobal<FrameGlobals>();

  // The order gives the component type ids, on which snapshots and the order of materialisation depend.
  schema.AddComponent<AIBlackboardComponent>();
  schema.AddComponent<AIBlackboardInitializerRef>();
  Add<ActionPerformer, 40>(schema);
  Add<AutoLoseFishing, 4>(schema);
  Add<AutoPlayFishing, 4>(schema);
  Add<AutoStartCatchingFish, 4>(schema);
  Add<AutoWinFishing, 4>(schema);
  // `NotAuthored` takes the place of the default prototype. `CreatePlayerControllerEntity` adds
  // this one, along with `Overlay` and `VoiceChat`.
  Add<Avatar, 160, NotAuthored>(schema);
  Add<AvatarMods, 64>(schema);
  schema.AddComponent<BTAgent>();
  Add<Backpack, 16>(schema);
  Add<BeachBall, 4>(schema);
  Add<BrowseBackpack, 4>(schema);
  Add<BuddyWander, 16>(schema);
  // Comes with `CharacterPhysicsDataRef`, whose prototype adds it.
  Add<CharacterFlagsSet, 12, NotAuthored>(schema);
  // The third argument is what connects the prototype class above to the component; with the
  // default, the reference would be copied and its companions never added.
  Add<CharacterPhysicsDataRef, 8, CharacterPhysicsDataRef_Prototype>(schema);
  Add<CharacterPhysicsInput, 24, NotAuthored>(schema);
  Add<CharacterPhysicsJump, 8, NotAuthored>(schema);
  Add<Coin, 4>(schema);
  schema.AddComponent<CompoundBTAgent>();
  Add<Cooldown, 8>(schema);
  Add<Destroy, 4>(schema);
  Add<Desync, 128>(schema);
  Add<Dice, 4>(schema);
  Add<DiceRolling, 4>(schema);
  Add<DrawFishingRod, 4>(schema);
  Add<EffectiveContact, 128, NotAuthored>(schema);
  Add<EffectiveContactFrame, 4, NotAuthored>(schema);
  Add<EndDiceRoll, 4>(schema);
  Add<FeatureFlagInactive, 4>(schema);
  Add<FishDataReference, 8>(schema);
  Add<Fishing, 24>(schema);
  Add<FishingGameDataReference, 8>(schema);
  Add<FishingRodCastProgress, 8>(schema);
  Add<FishingRodHook, 32>(schema);
  Add<FishingSpotDetector, 32>(schema);
  Add<FlipCoin, 4>(schema);
  schema.AddComponent<GOAPAgent>();
  schema.AddComponent<GOAPData>();
  Add<GhostVerticesTest, 40, NotAuthored>(schema);
  Add<GhostVerticesTestDataRef, 8>(schema);
  schema.AddComponent<HFSMAgent>();
  Add<HFSMCompoundAgent, 4>(schema);
  // Needs its own prototype for the tile number and the tick stamp.
  Add<Hexagon, 12, Hexagon_Prototype>(schema);
  Add<HexagonMatch, 24>(schema);
  Add<HitStop, 56>(schema);
  Add<HookedFish, 48>(schema);
  Add<InParty, 4>(schema);
  Add<InfiniteFishing, 4>(schema);
  Add<KickDataRef, 8>(schema);
  Add<KickTarget, 88>(schema);
  Add<KickTargetDataRef, 8>(schema);
  Add<Leave, 16>(schema);
  Add<MatchDataReference, 8>(schema);
  Add<MatchPlayer, 4>(schema);
  Add<MatchRespawnPlayers, 8>(schema);
  Add<MatchRound, 4>(schema);
  Add<MatchSpawnPoint, 4>(schema);
  Add<MatchState, 4>(schema);
  Add<MatchSummaryTimeLeft, 8>(schema);
  Add<MatchTimeLeft, 8>(schema);
  Add<MatchWarmupTimeLeft, 8>(schema);
  Add<Overlay, 280, NotAuthored>(schema);
  Add<Owner, 8>(schema);
  Add<PlayerControlledEntitySpawner, 4>(schema);
  Add<PlayerController, 84>(schema);
  Add<PlayerControllerEntitySpawner, 8>(schema);
  Add<PlayerControllerRef, 8, NotAuthored>(schema);
  Add<PlayerInfo, 144>(schema);
  Add<PlayerInput, 56>(schema);
  Add<PortalMembers, 4>(schema);
  // Not authored because `PresentationID_Prototype` computes the first one from the entity's
  // transform and body.
  Add<PresentationFrame, 104, NotAuthored>(schema);
  Add<PresentationID, 4, PresentationID_Prototype>(schema);
  Add<RPS, 4>(schema);
  Add<RemoveAllFishingCheats, 4>(schema);
  Add<RestoreHexagon, 8, NotAuthored>(schema);
  Add<Score, 4>(schema);
  Add<SelfDestruct, 8>(schema);
  Add<SetRPS, 4>(schema);
  Add<SpaceCustomization, 4>(schema);
  Add<SpinNFall, 64>(schema);
  Add<StartDiceRoll, 4>(schema);
  Add<StaticTransform, 4>(schema);
  Add<TagGameDataReference, 8>(schema);
  Add<TagGameIt, 4>(schema);
  Add<TeleportDetails, 128>(schema);
  Add<TestTuvlet, 4>(schema);
  Add<TestLabel, 128>(schema);
  schema.AddComponent<UTAgent>();
  Add<UsingGameLauncher, 4>(schema);
  Add<VoiceChat, 12, NotAuthored>(schema);
  // A separate component from `CharacterPhysicsDataRef`, with its own id and prototype, although
  // both are 8 bytes and their names differ by one character.
  Add<_CharacterPhysicsDataRef, 8, _CharacterPhysicsDataRef_Prototype>(schema);
}

}  // namespace tandemere::sim
