#include "simulation/model/PresentationState.h"

namespace tandemere::sim {

PresentationState PresentationState::None() {
  constexpr ColorRGBA kWhite{255, 255, 255, 255};
  return {.Color = kWhite,
          .SubtextColor = kWhite,
          .BubbleIconSkin = 1,
          .BubbleSkin = 1,
          .StatusIconSkin = 1,
          .AvatarState = sim::AvatarState::None()};
}

}  // namespace tandemere::sim
