#pragma once

#include <array>
#include <cstddef>

#include "platform/lockstep/math/ColorRGBA.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Four fixed-point numbers. `W` lies first in memory and on the wire, although it is the constructor's last argument.
struct FPVector4 {
  static constexpr int32_t kHashSeed = 337;

  FP W;
  FP X;
  FP Y;
  FP Z;
  TD_RECORD(FPVector4, W, X, Y, Z)

  constexpr FPVector4() = default;
  constexpr FPVector4(FP x, FP y, FP z, FP w) : W(w), X(x), Y(y), Z(z) {}
  constexpr explicit FPVector4(FP value) : FPVector4(value, value, value, value) {}

  bool operator==(const FPVector4&) const = default;
};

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

/// Whether a participant's microphone is on. Its 4 bytes are a wire format.
struct VoiceChatState {
  static constexpr int32_t kHashSeed = 449;

  Bool32 MicrophoneEnabled;
  TD_RECORD(VoiceChatState, MicrophoneEnabled)

  constexpr VoiceChatState() = default;
  constexpr explicit VoiceChatState(bool microphoneEnabled) : MicrophoneEnabled(microphoneEnabled) {}

  static constexpr VoiceChatState None() { return VoiceChatState(true); }
  void SetNoneValues() { *this = None(); }

  bool operator==(const VoiceChatState&) const = default;
};

static_assert(sizeof(VoiceChatState) == 4);

}  // namespace tandemere::sim
