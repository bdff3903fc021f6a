/*
 * Gives controllers an entity to control, in two stages. An update with the spawning join mode
 * puts the controller in the spawner's queue; later a state machine's decision sees the waiting
 * controller and its action creates the entities. Switching to spectator marks the controlled
 * entity with Destroy instead.
 */
#include "simulation/systems/controllers/ControlledEntitySpawning.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/EntityPrototype.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/ControllerEvents.h"

namespace tandemere::sim {
namespace {

void SpawnFor(Frame& frame, PlayerControllerRef controller, const EntityPrototype& prototype) {
  const PlayerRef player = controller.GetPlayer(frame);
  const EntityRef entity = frame.Create(prototype);
  // The reference is added before the signal, so handlers can already get from the entity to its
  // controller.
  frame.Add(entity, controller);
  frame.Signals.OnPlayerControlledEntitySpawned(entity, controller);
  frame.Events.PlayerControlledEntitySpawned(player, entity, controller);
  frame.Events.LocalPlayerControlledEntitySpawned(player, entity, controller);
}

}  // namespace

void PlayerControlledEntitySystem::OnPlayerControllerCreated(Frame&, EntityRef, PlayerController, PlayerJoinMode) {}

void PlayerControlledEntitySystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                             PlayerController player_controller,
                                                             PlayerJoinMode player_join_mode) {
  const std::optional<EntityRef> controlled = player_controller.TryGetControlledEntity(frame);
  switch (player_join_mode) {
    case PlayerJoinMode::SpawnControlledEntity:
      // A controller that has its entity isn't queued again, so repeated updates don't give it a
      // second one. Without a spawner in the space nothing is queued.
      if (const auto* const spawner = frame.TryGetSingleton<PlayerControlledEntitySpawner>(); spawner && !controlled) {
        frame.Resolve(spawner->PlayerControllerQueue).Add(player_controller_entity);
      }
      return;
    case PlayerJoinMode::Spectator:
      // The entity is only marked here, and the controller itself stays.
      if (controlled) frame.Add<Destroy>(*controlled);
      return;
  }
  // Reached by a value outside the two modes, since both cases return.
  throw core::OutOfRangeError("playerJoinMode is out of range");
}

bool HasPlayerControlledEntityToSpawnDecision::Decide(lockstep::Frame& frame, EntityRef entity,
                                                      const AIContext&) const {
  // A second spawner, which any peer can create, gets the machine but not the singleton.
  const auto* const spawner = frame.TryGet<PlayerControlledEntitySpawner>(entity);
  return spawner && !frame.Elements(spawner->PlayerControllerQueue).empty();
}

void SpawnPlayerControlledEntitiesAction::Update(lockstep::Frame& frame, EntityRef entity,
                                                 const AIContext& ai_context) const {
  const auto* const prototype = frame.FindAsset(PlayerControlledEntityPrototype.Resolve(frame, entity, ai_context));
  const auto queue = frame.Resolve(frame.Get<PlayerControlledEntitySpawner>(entity).PlayerControllerQueue);
  // Each leaves the queue first, so that a spawn which fails for lack of room doesn't repeat the ones before it.
  while (!queue.IsEmpty()) {
    const EntityRef controller = queue[0];
    queue.RemoveAt(0);
    // A controller may have gone while it waited; its entry is then dropped. Without a prototype
    // the queue is emptied and nothing spawns.
    if (prototype && frame.Has<PlayerController>(controller)) SpawnFor(Frame::Of(frame), {controller}, *prototype);
  }
}

}  // namespace tandemere::sim
