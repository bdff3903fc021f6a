#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <vector>

#include "platform/lockstep/ecs/Command.h"
#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class AssetDatabase;

/// A simulation's systems, numbered depth first with each group before its members, and who receives which signal.
class SystemTable {
 public:
  struct Entry {
    System* Instance;
    /// The system's own bit and those of the groups around it.
    std::bitset<kMaxSystems> Lineage;
  };

  struct Receiver {
    int System;
    /// The system as the signal's interface.
    void* Interface;
  };

  explicit SystemTable(SystemList roots);

  const SystemList& Roots() const { return roots_; }
  std::span<const Entry> Entries() const { return entries_; }
  /// Both throw for a system that isn't in the table.
  int IndexOf(const std::type_info& type) const;
  int IndexOf(const System& system) const;
  /// The systems that `cast` accepts; worked out on the signal's first raise.
  std::span<const Receiver> Receivers(int signalKey, void* (*cast)(System*));

 private:
  void Number(const SystemList& systems, const std::bitset<kMaxSystems>& groups);

  SystemList roots_;
  std::vector<Entry> entries_;
  /// By signal key. Growing the outer vector leaves the lists in place, which nested raises rely on.
  std::vector<std::optional<std::vector<Receiver>>> receivers_;
};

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
