#pragma once

#include <cstdint>

#include "platform/core/Enum.h"

namespace tandemere::engine {

/// How a tween's progress is shaped. `In` starts gently, `Out` ends gently and `InOut` does both.
enum class Ease : uint8_t {
  Linear,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
};
TD_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
              InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic,
              OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

/// Shapes a progress from 0 to 1. The ends are exact; between them the back and elastic eases overshoot.
float Eased(Ease ease, float progress);

}  // namespace tandemere::engine
