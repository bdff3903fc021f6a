#pragma once

#include <array>
#include <vector>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/math/Button.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/Framework.h"
#include "simulation/model/Signals.h"

namespace tandemere::lockstep {
class FrameSerializer;
}

namespace tandemere::sim {

/// Names the buttons of an `Input`.
enum class InputButtons : int32_t { Button0 = 1, Button1 = 2, ReservedButton0 = 4 };
TD_ENUM_NAMES(InputButtons, Button0, Button1, ReservedButton0)
template <>
inline constexpr bool kIsFlags<InputButtons> = true;

/// One player's controls for one tick. A device sends its buttons as just down or up, whatever their ticks, and the
/// frame stamps their ticks.
struct Input {
  static constexpr int SIZE = 56;
  static constexpr int ALIGNMENT = 8;
  static constexpr int MAX_COUNT = kMaxPlayers;
  static constexpr int32_t kHashSeed = 359;

  /// Jump.
  Button Button0;
  /// Reel, while fishing.
  Button Button1;
  /// The user is speaking.
  Button ReservedButton0;
  /// On the ground plane in world axes: `X` is world x and `Y` is world z. Devices keep its length to 1; nothing
  /// checks.
  FPVector2 Direction;
  TD_RECORD(Input, Button0, Button1, ReservedButton0, Direction)

  static Input Read(FrameSerializer& serializer);
  static void Write(FrameSerializer& serializer, Input input);
  /// The wire form that a session takes.
  std::vector<uint8_t> ToByteArray() const;

  /// Both are false unless `button` names exactly one button.
  bool IsDown(InputButtons button) const { return Select(button).IsDown(); }
  bool WasPressed(InputButtons button) const { return Select(button).WasPressed(); }

  bool operator==(const Input&) const = default;

 private:
  Button Select(InputButtons button) const;
};

static_assert(sizeof(Input) == Input::SIZE && alignof(Input) == Input::ALIGNMENT);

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
