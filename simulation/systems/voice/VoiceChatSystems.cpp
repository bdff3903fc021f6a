#include "simulation/systems/voice/VoiceChatSystems.h"

namespace tandemere::sim {

void VoiceChatInputSystem::Update(Frame&, EntityRef, PlayerInput& input, VoiceChat& voice) {
  voice.IsSpeaking = voice.Value.MicrophoneEnabled && input.Value.ReservedButton0.IsDown();
}

void ResyncMutedPlayersSystem::OnPlayerControllerUpdated(Frame& frame, EntityRef playerControllerEntity,
                                                         PlayerController, PlayerJoinMode) {
  const auto muted = frame.Resolve(frame.Get<VoiceChat>(playerControllerEntity).MutedPlayers);
  for (int index = muted.Count() - 1; index >= 0; --index) {
    if (!frame.Exists(muted[index])) muted.RemoveAt(index);
  }
}

void ResyncMutedPlayersSystem::OnPlayerControllerDestroyed(Frame& frame, EntityRef playerControllerEntity,
                                                           PlayerController) {
  for (const auto [entity, voice] : frame.Filter<VoiceChat>()) {
    frame.Resolve(voice.MutedPlayers).Remove(playerControllerEntity);
  }
}

}  // namespace tandemere::sim
