/*
 * Carries the client's calls over to the session. Commands and records are turned into bytes
 * during the call and wait in separate queues, so the caller's objects are no longer needed once
 * it returns. `simulation_`, null before the start, decides whether the configuration and the
 * prediction area can be reached.
 */
#include "platform/lockstep/session/SimGame.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/session/Session.h"
#include "platform/realtime/protocol/Limits.h"

namespace tandemere::lockstep {
namespace {

bool Drop(const Command& command, std::string_view reason) {
  Log::Warning("SimGame::SendCommand: dropped {}: {}", core::TypeName(typeid(command)), reason);
  return false;
}

}  // namespace

const RuntimeConfig* SimGame::Config() const { return simulation_ ? simulation_->Context().Config.get() : nullptr; }

bool SimGame::SendCommand(const Command& command) {
  // Also covers the use of `simulation_` below, which has no null check of its own.
  if (!session_.IsRunning()) return Drop(command, "The game is not running");
  try {
    // One routine both reads and writes a command, so it cannot be const; writing changes nothing.
    std::optional<Bytes> bytes = simulation_->Commands().Encode(const_cast<Command&>(command));
    if (!bytes) return Drop(command, "It is not registered in this game mode");
    if (bytes->size() > realtime::kMaxPayloadBytes) return Drop(command, "It is too long");
    commands_.push_back(std::move(*bytes));
    return true;
  } catch (const SerializationError& error) {
    return Drop(command, error.what());
  }
}

void SimGame::SendPlayerData(const RuntimePlayer& player) {
  // A record within its own length limit is sure to fit into one payload, so no size test is
  // needed as in `SendCommand`.
  static_assert(kMaxRecordBytes <= realtime::kMaxPayloadBytes);
  records_.push_back(RuntimePlayer::ToByteArray(player));
}

void SimGame::SetPredictionArea(FPVector3 center, FP radius) {
  if (simulation_) simulation_->Context().PredictionArea = PredictionArea{center, radius};
}

}  // namespace tandemere::lockstep
