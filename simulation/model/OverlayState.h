#pragma once

#include <array>

#include "platform/lockstep/math/ColorRGBA.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// What is drawn with an avatar: its circle, name colour and thought-bubble skins. Its 20 bytes are a wire format.
struct OverlayState {
  static constexpr int32_t kHashSeed = 367;
  /// The palette of the AI controllers.
  static constexpr std::array<ColorRGBA, 6> Colors{{
      {0x33, 0xCC, 0xBF, 0xFF},
      {0x3D, 0xC4, 0xFF, 0xFF},
      {0x4C, 0x87, 0xFF, 0xFF},
      {0xBA, 0x87, 0xFF, 0xFF},
      {0xFF, 0x8C, 0xFF, 0xFF},
      {0xFF, 0x8C, 0xCC, 0xFF},
  }};

  ColorRGBA CircleColor;
  ColorRGBA DisplayNameColor;
  int32_t BubbleIconSkin = 0;
  int32_t BubbleSkin = 0;
  Bool32 CircleEnabled;
  TD_RECORD(OverlayState, CircleColor, DisplayNameColor, BubbleIconSkin, BubbleSkin, CircleEnabled)

  static constexpr OverlayState None() {
    constexpr ColorRGBA kWhite{255, 255, 255, 255};
    return {.CircleColor = kWhite, .DisplayNameColor = kWhite, .BubbleIconSkin = 1, .BubbleSkin = 1};
  }
  void SetNoneValues() { *this = None(); }

  bool operator==(const OverlayState&) const = default;
};

static_assert(sizeof(OverlayState) == 20);

}  // namespace tandemere::sim
