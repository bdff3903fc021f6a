#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/LifetimeComponents.h"

namespace tandemere::sim {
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

}  // namespace tandemere::sim
