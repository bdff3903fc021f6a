#pragma once

#include <array>

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/Input.h"
#include "simulation/model/Signals.h"

namespace tandemere::sim {

struct PlayerSpawnData;

/// The game's frame state that belongs to no entity.
struct FrameGlobals {
  /// The pending spawn requests; none while the spawn system is disabled.
  FrameHeapRef<FrameHashSet<PlayerSpawnData>> PlayerSpawnHashSet;
  std::array<Input, Input::MAX_COUNT> Inputs;
  TD_RECORD(FrameGlobals, PlayerSpawnHashSet, Inputs)
};

/// The framework's frame with the game's input, configuration, events and signals.
class Frame final : public lockstep::Frame {
 public:
  const sim::RuntimeConfig& RuntimeConfig;
  FrameEvents Events;
  FrameSignals Signals;

  explicit Frame(FrameContext& context);

  /// The game's frame behind one that the framework hands out.
  static Frame& Of(lockstep::Frame& frame) { return static_cast<Frame&>(frame); }
  static const Frame& Of(const lockstep::Frame& frame) { return static_cast<const Frame&>(frame); }

  FrameGlobals& Globals() { return Global<FrameGlobals>(); }
  const FrameGlobals& Globals() const { return Global<FrameGlobals>(); }

  /// `player` is a slot number; anything but 0 to 63 throws `OutOfRangeError`.
  const Input& GetPlayerInput(int player) const;
  /// Takes over the direction, and stamps the buttons' press and release ticks from whether `input`'s are down.
  void SetPlayerInput(int player, const Input& input);
  /// The last record that the slot sent, or null.
  const RuntimePlayer* GetPlayerData(PlayerRef player) const;

 private:
  void ApplyInput(int slot, std::span<const uint8_t> input) override;
};

}  // namespace tandemere::sim
