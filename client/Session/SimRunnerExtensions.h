#pragma once

#include <optional>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/session/Session.h"

namespace tandemere::runner {
class SimRunner;
}

namespace tandemere::sim {
class Frame;
class RuntimePlayer;
}  // namespace tandemere::sim

// How client code reaches the running game. Whatever is missing gives null or nothing. Don't keep the results beyond
// the current call: they end with their game.
namespace tandemere::client {

/// A game with one of its frames.
struct GameFrame {
  lockstep::SimGame& Game;
  const sim::Frame& Frame;
};

/// The local player's character in one frame.
struct LocalEntity {
  lockstep::SimGame& Game;
  const sim::Frame& Frame;
  lockstep::PlayerRef Player;
  lockstep::EntityRef Entity;
};

/// For the maps with one character for each player.
namespace SimRunnerExtensions {

/// The default runner's game, while that is running.
lockstep::SimGame* TryGetSimDefaultGame(bool wait_for_verified_frame = false);
bool IsSimDefaultGameRunning();
std::optional<GameFrame> TryGetSimDefaultGameWithVerifiedFrame();
/// Does nothing while no game runs.
void SendIfPlaying(const lockstep::Command& command);

std::optional<LocalEntity> TryGetLocalEntity(lockstep::SimGame& game, const sim::Frame& frame);
std::optional<LocalEntity> TryGetLocalVerifiedEntity();
std::optional<LocalEntity> TryGetLocalPredictedEntity();

}  // namespace SimRunnerExtensions

/// For the player-controller maps. Each accepts a null game.
namespace _SimRunnerExtensions {

runner::SimRunner* TryGetSimRunner();
/// The default runner's game, whether or not that is running.
lockstep::SimGame* TryGetSimGame();
std::optional<lockstep::PlayerRef> TryGetLocalPlayer(const lockstep::SimGame* game);
const sim::Frame* TryGetVerifiedFrame(const lockstep::SimGame* game);
const sim::Frame* TryGetPredictedFrame(const lockstep::SimGame* game);
/// The local player's record as the verified frame holds it.
const sim::RuntimePlayer* TryGetLocalPlayerData(const lockstep::SimGame* game);

}  // namespace _SimRunnerExtensions
}  // namespace tandemere::client
