#pragma once

#include <cstddef>

#include "platform/lockstep/math/ColorRGBA.h"
#include "simulation/model/FPVector4.h"

namespace tandemere::sim {

/// An avatar's appearance, which the simulation only stores and copies. Its 160 bytes are a wire format. A part id of
/// -1 is no model, and the all-zero value means that no appearance was sent.
struct AvatarState {
  static constexpr int32_t kHashSeed = 311;
  static constexpr ColorRGBA DarkGray{0x1E, 0x1E, 0x1E, 0xFF};
  static constexpr ColorRGBA MidGray{0x3A, 0x3A, 0x3A, 0xFF};
  static constexpr ColorRGBA Purple{0xBD, 0x77, 0xE4, 0x11};
  static constexpr FPVector4 FallbackBodyType{0, 0, 0, FP::FromRaw(37449)};

  ColorRGBA BeardColor;
  ColorRGBA EarringsColor;
  ColorRGBA EarsColor;
  ColorRGBA EyebrowsColor;
  ColorRGBA EyesColor;
  ColorRGBA GlassesColor;
  ColorRGBA GlovesColor;
  ColorRGBA HairColor;
  ColorRGBA HatColor;
  ColorRGBA HeadColor;
  ColorRGBA MouthColor;
  ColorRGBA NoseColor;
  ColorRGBA PantsColor;
  ColorRGBA ShirtColor;
  ColorRGBA ShoesColor;
  ColorRGBA SkinColor;
  int32_t BeardID = 0;
  int32_t EarringsID = 0;
  int32_t EarsID = 0;
  int32_t EyebrowsID = 0;
  int32_t EyesID = 0;
  int32_t GlassesID = 0;
  int32_t GlovesID = 0;
  int32_t HairID = 0;
  int32_t HatID = 0;
  int32_t HeadID = 0;
  int32_t MouthID = 0;
  int32_t NoseID = 0;
  int32_t PantsID = 0;
  int32_t ShirtID = 0;
  int32_t ShoesID = 0;
  /// Takes no part in equality, hashes or snapshots.
  int32_t Reserved = 0;
  /// Four body-shape weights.
  FPVector4 BodyType;
  TD_RECORD(AvatarState, BeardColor, EarringsColor, EarsColor, EyebrowsColor, EyesColor, GlassesColor, GlovesColor,
            HairColor, HatColor, HeadColor, MouthColor, NoseColor, PantsColor, ShirtColor, ShoesColor, SkinColor,
            BeardID, EarringsID, EarsID, EyebrowsID, EyesID, GlassesID, GlovesID, HairID, HatID, HeadID, MouthID,
            NoseID, PantsID, ShirtID, ShoesID, BodyType)

  constexpr AvatarState() = default;
  /// The hat, head, mouth and nose are white.
  AvatarState(FPVector4 bodyType, int headID, int hairID, int eyebrowsID, int eyesID, int earsID, int noseID,
              int mouthID, int beardID, int hatID, int glassesID, int earringsID, int glovesID, int shirtID,
              int pantsID, int shoesID, ColorRGBA skinColor, ColorRGBA hairColor, ColorRGBA eyebrowsColor,
              ColorRGBA eyesColor, ColorRGBA earsColor, ColorRGBA beardColor, ColorRGBA glassesColor,
              ColorRGBA earringsColor, ColorRGBA glovesColor, ColorRGBA shirtColor, ColorRGBA pantsColor,
              ColorRGBA shoesColor);

  /// Light grey, without models.
  static AvatarState None();
  /// What a participant shows until they have an appearance of their own.
  static AvatarState Fallback();

  void SetNoneValues() { *this = None(); }
  /// Sets the eight colours that `Fallback` paints purple.
  void SetFallbackPartsColor(ColorRGBA color);

  bool operator==(const AvatarState& other) const;
};

static_assert(sizeof(AvatarState) == 160 && offsetof(AvatarState, BodyType) == 128);

}  // namespace tandemere::sim
