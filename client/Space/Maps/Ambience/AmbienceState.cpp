#include "client/Space/Maps/Ambience/AmbienceState.h"

namespace tandemere::client {

LightState LightState::Lerp(const LightState& a, const LightState& b, float t) {
  return {
      .ColourHSV = client::ColourHSV::Lerp(a.ColourHSV, b.ColourHSV, t),
      .Intensity = engine::Lerp(a.Intensity, b.Intensity, t),
      .Rotation = {LerpAngle(a.Rotation.x, b.Rotation.x, t), LerpAngle(a.Rotation.y, b.Rotation.y, t),
                   LerpAngle(a.Rotation.z, b.Rotation.z, t)},
      .ShadowStrength = engine::Lerp(a.ShadowStrength, b.ShadowStrength, t),
  };
}

AmbienceState AmbienceState::Lerp(const AmbienceState& a, const AmbienceState& b, float t) {
  return {
      .TopColourHSV = ColourHSV::Lerp(a.TopColourHSV, b.TopColourHSV, t),
      .MiddleColourHSV = ColourHSV::Lerp(a.MiddleColourHSV, b.MiddleColourHSV, t),
      .BottomColourHSV = ColourHSV::Lerp(a.BottomColourHSV, b.BottomColourHSV, t),
      .MiddlePoint = engine::Lerp(a.MiddlePoint, b.MiddlePoint, t),
      .PrimaryLightState = LightState::Lerp(a.PrimaryLightState, b.PrimaryLightState, t),
      .RimLightDirection = engine::Lerp(a.RimLightDirection, b.RimLightDirection, t),
      .RimMin = engine::Lerp(a.RimMin, b.RimMin, t),
      .RimMax = engine::Lerp(a.RimMax, b.RimMax, t),
      .RimColourHSV = ColourHSV::Lerp(a.RimColourHSV, b.RimColourHSV, t),
  };
}

void AmbienceState::TakeBackground(const AmbienceState& from) {
  TopColourHSV = from.TopColourHSV;
  MiddleColourHSV = from.MiddleColourHSV;
  BottomColourHSV = from.BottomColourHSV;
  MiddlePoint = from.MiddlePoint;
}

void AmbienceState::TakeLighting(const AmbienceState& from) {
  PrimaryLightState = from.PrimaryLightState;
  RimLightDirection = from.RimLightDirection;
  RimMin = from.RimMin;
  RimMax = from.RimMax;
  RimColourHSV = from.RimColourHSV;
}

}  // namespace tandemere::client
