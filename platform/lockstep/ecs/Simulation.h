#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"

namespace tandemere::lockstep {

/// What one player slot contributes to a tick. The bytes are borrowed for the call; empty means none.
struct PlayerTick {
  /// Read on verified ticks only.
  bool Connected = false;
  /// The game's wire form of its input, perhaps padded with zeros. None is zero input.
  ByteSpan Input;
  /// From `CommandRegistry::Encode`.
  ByteSpan Command;
  /// From `RuntimePlayer::ToByteArray`. Read on verified ticks only, and only while the slot is connected.
  ByteSpan Record;
  /// Whom the service authenticated in this slot, if it authenticates. A record that isn't theirs is dropped.
  std::optional<std::string_view> VerifiedUserId;
};

/// Everything from outside that decides one tick.
struct TickInput {
  /// Whether the service has confirmed it, as opposed to this device predicting it.
  bool Verified = true;
  std::array<PlayerTick, kMaxPlayers> Players;
};

/// One device's copy of one session's rules: it makes frames and advances them. It holds no world state, and knows
/// nothing of time or the network. It must outlive its frames, and `assets` must outlive it.
class Simulation {
 public:
  /// Builds the systems and runs their initialisation. Throws when `runtimeConfig`, the bytes of
  /// `RuntimeConfig::ToByteArray`, doesn't describe a session of the game that `assets` was loaded for.
  Simulation(const AssetDatabase& assets, ByteSpan runtimeConfig);

  FrameContext& Context() { return context_; }
  const FrameContext& Context() const { return context_; }
  const CommandRegistry& Commands() const { return context_.Commands; }
  /// What the ticks raised. Whoever delivers the events clears the queue; it starts with those of the initialisation.
  EventQueue& Events() { return context_.Events; }

  /// A new copy of the initial frame, number 0.
  std::unique_ptr<Frame> CreateFrame();
  /// Advances `frame` by one tick. It doesn't throw: input, commands and records that don't decode are dropped, and
  /// what leaves a system is logged, alike on every device.
  void Simulate(Frame& frame, const TickInput& input);

 private:
  void Initialize(Frame& frame);
  void TakeInput(Frame& frame, int slot, ByteSpan input);
  void TakeCommand(const Frame& frame, int slot, ByteSpan command);
  void TakeRecord(Frame& frame, int slot, const PlayerTick& player);

  FrameContext context_;
  std::unique_ptr<Frame> initial_;
};

}  // namespace tandemere::lockstep
