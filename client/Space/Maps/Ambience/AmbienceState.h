#pragma once

#include "client/Prelude.h"
#include "client/Shell/Utility/Colours.h"

namespace tandemere::client {

/// The values of a directional light.
struct LightState {
  /// Hue and angles go the short way round; `t` is clamped.
  static LightState Lerp(const LightState& a, const LightState& b, float t);

  Color ColourRGB() const { return ColourHSV.ToRGB(); }

  client::ColourHSV ColourHSV;
  float Intensity = 0;
  /// Euler angles in degrees.
  Vec3 Rotation{0};
  float ShadowStrength = 0;
};

/// A map's background, which is its sky, and its lighting, which is its main light and the rim light on avatars.
struct AmbienceState {
  /// `t` is clamped.
  static AmbienceState Lerp(const AmbienceState& a, const AmbienceState& b, float t);

  /// Each takes that half of another state, and keeps its own other half.
  void TakeBackground(const AmbienceState& from);
  void TakeLighting(const AmbienceState& from);

  Color TopColourRGB() const { return TopColourHSV.ToRGB(); }
  Color MiddleColourRGB() const { return MiddleColourHSV.ToRGB(); }
  Color BottomColourRGB() const { return BottomColourHSV.ToRGB(); }
  Color RimColourRGB() const { return RimColourHSV.ToRGB(); }

  ColourHSV TopColourHSV;
  ColourHSV MiddleColourHSV;
  ColourHSV BottomColourHSV;
  float MiddlePoint = 0;

  LightState PrimaryLightState;
  Vec3 RimLightDirection{0};
  float RimMin = 0;
  float RimMax = 0;
  ColourHSV RimColourHSV;
};

}  // namespace tandemere::client
