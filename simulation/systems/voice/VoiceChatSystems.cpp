/*
 * Works out who is speaking and prunes the mute lists. An updated controller sweeps its own list
 * for entities that no longer exist, while a destroyed one is removed from every list.
 */
#include "simulation/systems/voice/VoiceChatSystems.h"

namespace tandemere::sim {

void VoiceChatInputSystem::Update(Frame&, EntityRef, PlayerInput& input, VoiceChat& voice) {
  voice.IsSpeaking = voice.Value.MicrophoneEnabled && input.Value.ReservedButton0.IsDown();
}

void ResyncMutedPlayersSystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                         PlayerController, PlayerJoinMode) {
  const auto muted = frame.Resolve(frame.Get<VoiceChat>(player_controller_entity).MutedPlayers);
  // Runs backwards, because a removal changes what lies at the later indexes; going forwards would
  // skip the entry after each one removed.
  for (int index = muted.Count() - 1; index >= 0; --index) {
    if (!frame.Exists(muted[index])) muted.RemoveAt(index);
  }
}

void ResyncMutedPlayersSystem::OnPlayerControllerDestroyed(Frame& frame, EntityRef player_controller_entity,
                                                           PlayerController) {
  for (const auto [entity, voice] : frame.Filter<VoiceChat>()) {
    frame.Resolve(voice.MutedPlayers).Remove(player_controller_entity);
  }
}

}  // namespace tandemere::sim
