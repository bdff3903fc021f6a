#pragma once

#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/LifetimeComponents.h"

namespace tandemere::sim {

/// Follows each controller's join mode: queues it for a controlled entity, or takes a spectator's away.
class PlayerControlledEntitySystem final : public System,
                                           public ISignalOnPlayerControllerCreated,
                                           public ISignalOnPlayerControllerUpdated {
  /// Nothing raises it; a new controller arrives as an update.
  void OnPlayerControllerCreated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
  void OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
};

// When queued controllers get their entities is up to the state machine on the map's `PlayerControlledEntitySpawner`.

/// True while a controller waits in the agent's queue.
class HasPlayerControlledEntityToSpawnDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext& ai_context) const override;
};

/// Empties the agent's queue, giving each controller in it a controlled entity.
class SpawnPlayerControlledEntitiesAction final : public AIAction {
 public:
  AIParam<AssetRefEntityPrototype> PlayerControlledEntityPrototype;
  TD_RECORD(SpawnPlayerControlledEntitiesAction, PlayerControlledEntityPrototype)

  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext& ai_context) const override;
};

/// Checks each record that a player sends. A valid one updates their controller, takes over the orphaned controller of
/// the same account, or creates a new one.
class _PlayerDataSetSystem final : public System, public ISignalOnPlayerDataSet {
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override;
};

/// Orphans the controller of a player who is gone. It stays in the space until its account returns.
class _PlayerDisconnectedSystem final : public System, public ISignalOnPlayerDisconnected {
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override;
};

namespace _CommandsExtensions {

/// Executes the command, or the members of the compound one, that the controller's player attached to this tick.
void ProcessCommand(Frame& frame, EntityRef player_controller_entity, const PlayerController& player_controller);

}  // namespace _CommandsExtensions

/// Executes each connected player's command of this tick with their controller.
class _PlayerCommandsSystem final : public EntitySystem<PlayerController> {
  void Update(Frame& frame, EntityRef entity, PlayerController& controller) override;
};

/// Takes a controlled entity along with its marked controller, and announces both before `DestroySystem` removes them.
class DestroyPlayerControllerSystem final : public EntitySystem<Destroy>, public ISignalOnComponentAdded<Destroy> {
  void OnAdded(Frame& frame, EntityRef entity, Destroy&) override;
  void Update(Frame& frame, EntityRef entity, Destroy&) override;
};

/// Copies each player's input onto their controller. A controller without a player gets none.
class PlayerControllerInputSystem final : public EntitySystem<PlayerController> {
  void Update(Frame& frame, EntityRef entity, PlayerController& controller) override;
};

/// Tells this device's client whom to show, and how, as controlled entities come, change and go.
class PresentationStateSystem final : public System,
                                      public ISignalOnPlayerControlledEntitySpawned,
                                      public ISignalOnPlayerControllerUpdated,
                                      public ISignalOnPlayerControlledEntityDespawned {
  void OnPlayerControlledEntitySpawned(Frame& frame, EntityRef entity,
                                       PlayerControllerRef player_controller_ref) override;
  void OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
  void OnPlayerControlledEntityDespawned(Frame& frame, EntityRef entity,
                                         PlayerControllerRef player_controller_ref) override;
};

/// Records each controlled entity's motion in its `PresentationFrame`, where the client reads it.
class UpdatePresentationFrameSystem final : public EntitySystem<_CharacterPhysicsDataRef, CharacterPhysicsInput,
                                                                PhysicsBody3D, PresentationFrame, Transform3D> {
  void Update(Frame& frame, EntityRef entity, _CharacterPhysicsDataRef& tuning, CharacterPhysicsInput& steering,
              PhysicsBody3D& body, PresentationFrame& presentation, Transform3D& transform) override;
};

/// A participant speaks while their input says so and their microphone is on.
class VoiceChatInputSystem final : public EntitySystem<PlayerInput, VoiceChat> {
  void Update(Frame& frame, EntityRef entity, PlayerInput& input, VoiceChat& voice) override;
};

/// Keeps controllers that are gone out of the mute lists.
class ResyncMutedPlayersSystem final : public System,
                                       public ISignalOnPlayerControllerUpdated,
                                       public ISignalOnPlayerControllerDestroyed {
  void OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
  void OnPlayerControllerDestroyed(Frame& frame, EntityRef player_controller_entity,
                                   PlayerController player_controller) override;
};

}  // namespace tandemere::sim
