#pragma once

#include <array>
#include <string>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Command.h"
#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

// A game for testing the network with: as cheap as can be, yet every input, command and record leaves a lasting trace.
namespace tandemere::testing_support {

/// One for each slot. It moves by the stick in every tick.
struct Walker {
  lockstep::FP X;
  lockstep::FP Z;
  /// Only moves on verified frames, and folds in the frame's random numbers and the order of all shouts.
  uint32_t Trace = 0;
  /// How many times the button went down.
  uint16_t Presses = 0;
  uint16_t IsPressed = 0;
  TD_RECORD(Walker, X, Z, Trace, Presses, IsPressed)
};

const Walker& WalkerOf(const lockstep::Frame& frame, lockstep::PlayerRef player);

/// The same 52 bytes as the real game's input: three buttons and a direction.
lockstep::Bytes WalkInput(lockstep::FPVector2 direction, bool button = false);

struct ShoutCommand final : lockstep::Command {
  explicit ShoutCommand(int32_t value = 0) : Value(value) {}
  void Serialize(lockstep::BitStream& stream) override { stream.Serialize(Value); }

  int32_t Value;
};

/// Changes the frame on the sender's device alone.
struct DivergeCommand final : lockstep::Command {};

/// Can be written and never read.
struct GarbledCommand final : lockstep::Command {
  void Serialize(lockstep::BitStream& stream) override;
};

struct WalkPlayer final : lockstep::RuntimePlayer {
  explicit WalkPlayer(std::string account = "") : Account(std::move(account)) {}
  void SerializeUserData(lockstep::BitStream& stream) override { stream.Serialize(Account); }
  bool BelongsTo(std::string_view user_id) const override { return user_id == Account; }

  std::string Account;
};

enum class WalkEventId { Shout, PredictedShout, Connected, Disconnected, DataSet };

/// All of the game's events. Only `PredictedShout` is not synced.
struct WalkEvent : lockstep::EventBase {
  explicit WalkEvent(WalkEventId id);
  int32_t GetHashCode() const override { return Value * lockstep::kMaxPlayers + Player.Slot(); }

  lockstep::PlayerRef Player;
  /// The shout's.
  int32_t Value = 0;
};

class WalkGame final : public lockstep::GameDefinition {
 public:
  WalkGame();

  const lockstep::AssetDatabase Assets;
  lockstep::RuntimeConfig Config;

  void RegisterTypes(lockstep::Schema& schema) const override;
  std::unique_ptr<lockstep::RuntimeConfig> CreateRuntimeConfig() const override;
  std::unique_ptr<lockstep::RuntimePlayer> CreateRuntimePlayer() const override;
  std::unique_ptr<lockstep::Frame> CreateFrame(lockstep::FrameContext& context) const override;
  lockstep::SystemList CreateSystems(const lockstep::RuntimeConfig&, const lockstep::SimulationConfig&) const override;
  void AddCommands(lockstep::CommandRegistry& commands, const lockstep::RuntimeConfig&,
                   const lockstep::SimulationConfig&) const override;
};

}  // namespace tandemere::testing_support
