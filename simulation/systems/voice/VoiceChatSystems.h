#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::sim {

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
