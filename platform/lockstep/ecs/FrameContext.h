#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>

#include "platform/lockstep/ecs/Command.h"
#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/RuntimeConfig.h"
#include "platform/lockstep/ecs/SystemTable.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class AssetDatabase;

/// The sphere inside which predicted frames simulate.
struct PredictionArea {
  FPVector3 Center;
  FP Radius;
};

/// What all the frames of one simulation share. None of it rolls back.
class FrameContext {
 public:
  const GameDefinition& Game;
  const AssetDatabase& Assets;
  const lockstep::Schema& Schema;
  const std::unique_ptr<const RuntimeConfig> Config;
  const lockstep::Map& Map;
  const lockstep::SimulationConfig& SimulationConfig;
  SystemTable Systems;
  CommandRegistry Commands;
  EventQueue Events;
  /// The slots whose input comes from this device.
  PlayerSet LocalPlayers;
  /// Without one, everything is predicted.
  std::optional<lockstep::PredictionArea> PredictionArea;
  /// Rises whenever a frame starts a tick or is overwritten, so that scratch space can tell when it is out of date.
  uint64_t Epoch = 0;

  /// Throws when the configuration doesn't decode, names missing assets or is refused by the game.
  FrameContext(const AssetDatabase& assets, ByteSpan runtimeConfig);

  bool IsLocalPlayer(PlayerRef player) const { return LocalPlayers.Contains(player); }
  /// Throws when the bytes are no record of the game's.
  std::unique_ptr<RuntimePlayer> DecodeRecord(ByteSpan bytes) const;

 private:
  friend class Frame;
  friend class Simulation;

  /// The commands of the tick being simulated, by slot.
  std::array<std::unique_ptr<Command>, kMaxPlayers> tick_commands_;
  /// By type key; a deque, because one scratch object may ask for another while it is being made.
  std::deque<std::shared_ptr<void>> scratch_;
};

}  // namespace tandemere::lockstep
