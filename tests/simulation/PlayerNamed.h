#pragma once

#include <string>

#include "simulation/model/setup/Game.h"

namespace tandemere::sim {

/// The record of a player who has neither look nor status and enters at the map's entry point. It needs no test
/// framework, so that the scripted matches, which build without one, share it.
inline RuntimePlayer PlayerNamed(const std::string& accountID) {
  RuntimePlayer player;
  player.AccountID = player.DisplayName = accountID;
  player.AvatarState = AvatarState::Fallback();
  player.OverlayState = OverlayState::None();
  player.VoiceChatState = VoiceChatState::None();
  player.PlayerSpawnStrategy = PlayerSpawnStrategy::EntryPoint;
  return player;
}

}  // namespace tandemere::sim
