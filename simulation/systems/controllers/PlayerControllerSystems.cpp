/*
 * Feeds each controller its player's input and command, and carries a `Destroy` mark on to the
 * entity it controls. Removal takes two steps: `OnAdded` spreads the mark as soon as it is set,
 * and `Update` then raises the signals and events while the components can still be read.
 */
#include "simulation/systems/controllers/PlayerControllerSystems.h"

#include "simulation/model/Commands.h"
#include "simulation/model/events/ControllerEvents.h"

namespace tandemere::sim {

void _CommandsExtensions::ProcessCommand(Frame& frame, EntityRef player_controller_entity,
                                         const PlayerController& player_controller) {
  ExecuteAll<_IExecuteCommand>(frame.GetPlayerCommand(player_controller.Player), frame, player_controller_entity,
                               player_controller);
}

void _PlayerCommandsSystem::Update(Frame& frame, EntityRef entity, PlayerController& controller) {
  // Orphaned and AI controllers have no player whose command could be looked up.
  if (controller.Player.IsValid()) _CommandsExtensions::ProcessCommand(frame, entity, controller);
}

void DestroyPlayerControllerSystem::OnAdded(Frame& frame, EntityRef entity, Destroy&) {
  const auto* const controller = frame.TryGet<PlayerController>(entity);
  if (!controller) return;
  // This mark raises `OnAdded` again, which returns early for an entity without a
  // `PlayerController`.
  if (const auto controlled = controller->TryGetControlledEntity(frame)) frame.Add<Destroy>(*controlled);
}

void DestroyPlayerControllerSystem::Update(Frame& frame, EntityRef entity, Destroy&) {
  if (const auto* const controller = frame.TryGet<PlayerController>(entity)) {
    frame.Signals.OnPlayerControllerDestroyed(entity, *controller);
    frame.Events.PlayerControllerDestroyed(controller->Player, entity, *controller);
    frame.Events.LocalPlayerControllerDestroyed(controller->Player, entity, *controller);
  } else if (const auto* const reference = frame.TryGet<PlayerControllerRef>(entity)) {
    // Looked up before the signal's handlers run, so both events carry the player as of that
    // moment.
    const PlayerRef player = reference->GetPlayer(frame);
    frame.Signals.OnPlayerControlledEntityDespawned(entity, *reference);
    frame.Events.PlayerControlledEntityDespawned(player, entity, *reference);
    frame.Events.LocalPlayerControlledEntityDespawned(player, entity, *reference);
  }
}

void PlayerControllerInputSystem::Update(Frame& frame, EntityRef entity, PlayerController& controller) {
  const PlayerRef player = controller.Player;
  // The default `Input` overwrites the last one, so a character whose player drops out stops
  // instead of running on.
  frame.Set(entity, PlayerInput{player.IsValid() ? frame.GetPlayerInput(player.Slot()) : Input{}});
}

}  // namespace tandemere::sim
