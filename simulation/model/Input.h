#pragma once

#include <vector>

#include "platform/lockstep/math/Button.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Flags.h"
#include "simulation/model/Framework.h"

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

}  // namespace tandemere::sim
