/*
 * Reaches the running game through the default runner and hands back null or an empty optional at
 * the first missing link, so a caller tests one result instead of the chain behind it. The lookups
 * of the first namespace take the runner's game whether or not it is running. Those of the second
 * start from a runner that is running, and reuse the first ones to get at frames and the local
 * player. Nothing is cached, so a result holds for the moment of the call.
 */
#include "client/Session/SimRunnerExtensions.h"

#include "platform/runner/SimRunner.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::client {

using lockstep::SimGame;
using runner::SimRunner;

namespace _SimRunnerExtensions {

SimRunner* TryGetSimRunner() { return SimRunner::Default(); }

SimGame* TryGetSimGame() {
  SimRunner* runner = TryGetSimRunner();
  return runner ? &runner->Game() : nullptr;
}

// With several local players the first one counts. The list is tested before front(), which needs
// at least one element.
std::optional<lockstep::PlayerRef> TryGetLocalPlayer(const SimGame* game) {
  if (!game || game->GetLocalPlayers().empty()) return std::nullopt;
  return game->GetLocalPlayers().front();
}

const sim::Frame* TryGetVerifiedFrame(const SimGame* game) {
  return game && game->Frames().Verified ? &sim::Frame::Of(*game->Frames().Verified) : nullptr;
}

const sim::Frame* TryGetPredictedFrame(const SimGame* game) {
  return game && game->Frames().Predicted ? &sim::Frame::Of(*game->Frames().Predicted) : nullptr;
}

const sim::RuntimePlayer* TryGetLocalPlayerData(const SimGame* game) {
  const std::optional<lockstep::PlayerRef> player = TryGetLocalPlayer(game);
  const sim::Frame* frame = TryGetVerifiedFrame(game);
  return player && frame ? frame->GetPlayerData(*player) : nullptr;
}

}  // namespace _SimRunnerExtensions

namespace SimRunnerExtensions {

// While the game runs but has no verified frame yet, passing true gives null and the default false
// gives the game.
SimGame* TryGetSimDefaultGame(bool wait_for_verified_frame) {
  SimRunner* runner = SimRunner::Default();
  if (!runner || !runner->IsRunning()) return nullptr;
  return wait_for_verified_frame && !runner->Game().Frames().Verified ? nullptr : &runner->Game();
}

bool IsSimDefaultGameRunning() { return TryGetSimDefaultGame() != nullptr; }

// A null game needs no test of its own: it yields a null frame, so once the frame is there,
// dereferencing the game is valid.
std::optional<GameFrame> TryGetSimDefaultGameWithVerifiedFrame() {
  SimGame* game = TryGetSimDefaultGame();
  const sim::Frame* frame = _SimRunnerExtensions::TryGetVerifiedFrame(game);
  if (!frame) return std::nullopt;
  return GameFrame{*game, *frame};
}

std::optional<LocalEntity> TryGetLocalEntity(SimGame& game, const sim::Frame& frame) {
  const std::optional<lockstep::PlayerRef> player = _SimRunnerExtensions::TryGetLocalPlayer(&game);
  const auto entity = player ? sim::FrameExtensions::TryGetEntityByPlayer(frame, *player) : std::nullopt;
  if (!entity) return std::nullopt;
  return LocalEntity{game, frame, *player, *entity};
}

std::optional<LocalEntity> TryGetLocalVerifiedEntity() {
  const std::optional<GameFrame> verified = TryGetSimDefaultGameWithVerifiedFrame();
  return verified ? TryGetLocalEntity(verified->Game, verified->Frame) : std::nullopt;
}

std::optional<LocalEntity> TryGetLocalPredictedEntity() {
  SimGame* game = TryGetSimDefaultGame();
  const sim::Frame* frame = _SimRunnerExtensions::TryGetPredictedFrame(game);
  return frame ? TryGetLocalEntity(*game, *frame) : std::nullopt;
}

void SendIfPlaying(const lockstep::Command& command) {
  if (SimGame* game = TryGetSimDefaultGame()) game->SendCommand(command);
}

}  // namespace SimRunnerExtensions
}  // namespace tandemere::client
