#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class Command;
class Frame;
class RuntimeConfig;
class RuntimePlayer;
class Session;
class Simulation;

/// A game's frames. All are null until it has started, and keep their addresses from then on.
struct GameFrames {
  /// The newest frame that ran on confirmed input: the same on every device.
  const Frame* Verified = nullptr;
  /// The frame to show, ahead of `Verified` on guessed input.
  const Frame* Predicted = nullptr;
  /// The tick before `Predicted`, to interpolate from.
  const Frame* PredictedPrevious = nullptr;
};

/// What client code sees of a session: the frames to read, and the way in for the local player's commands and record.
/// It lives as long as its session.
class SimGame {
 public:
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  lockstep::Session& Session() const { return session_; }
  const GameFrames& Frames() const { return frames_; }
  /// How far the present is from `PredictedPrevious` (0) towards `Predicted` (1).
  FP InterpolationFactor() const { return interpolation_factor_; }
  /// The configuration of whoever started the game first, which need not be this device's. Null until it has started.
  const RuntimeConfig* Config() const;

  /// Empty until the game has started; then the one player of this device.
  std::span<const PlayerRef> GetLocalPlayers() const { return {&local_player_, local_player_.IsValid() ? 1u : 0u}; }
  bool PlayerIsLocal(PlayerRef player) const { return player.IsValid() && player == local_player_; }

  /// Queues a command; one goes into each tick, in order. It is dropped with a warning, and false is answered, when the
  /// game isn't running, its mode doesn't register the command, or the command can't be written.
  bool SendCommand(const Command& command);
  /// Queues the local player's record, also before the game has started. Throws for a record that is too long.
  void SendPlayerData(const RuntimePlayer& player);
  /// Limits predicted frames to a sphere. Does nothing until the game has started.
  void SetPredictionArea(FPVector3 center, FP radius);

 private:
  friend class lockstep::Session;

  explicit SimGame(lockstep::Session& session) : session_(session) {}

  lockstep::Session& session_;
  Simulation* simulation_ = nullptr;
  GameFrames frames_;
  FP interpolation_factor_;
  PlayerRef local_player_;
  std::deque<std::vector<uint8_t>> commands_;
  std::deque<std::vector<uint8_t>> records_;
};

}  // namespace tandemere::lockstep
