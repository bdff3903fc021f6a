#include "client/Space/Maps/Ambience/AmbienceLibrary.h"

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

namespace {

std::string OrDefault(const std::string& uuid) { return uuid.empty() ? "default" : uuid; }

}  // namespace

void AmbienceLighting::Describe(Fields<AmbienceLighting>& fields) {
  using Self = AmbienceLighting;
  fields.Authored("UUID", &Self::uuid_);
  fields.Authored("LightColour", &Self::light_colour_);
  fields.Authored("LightIntensity", &Self::light_intensity_);
  fields.Authored("LightRotation", &Self::light_rotation_);
  fields.Authored("ShadowStrength", &Self::shadow_strength_);
  fields.Authored("RimColor", &Self::rim_color_);
  fields.Authored("RimLightDirection", &Self::rim_light_direction_);
  fields.Authored("RimMin", &Self::rim_min_);
  fields.Authored("RimMax", &Self::rim_max_);
}

std::string AmbienceLighting::UUID() const { return OrDefault(uuid_); }

AmbienceState AmbienceLighting::GetAsState() const {
  AmbienceState state;
  state.PrimaryLightState = {ColourUtility::RGBtoHSV(light_colour_), light_intensity_, light_rotation_,
                             shadow_strength_};
  state.RimLightDirection = rim_light_direction_;
  state.RimMin = rim_min_;
  state.RimMax = rim_max_;
  state.RimColourHSV = ColourUtility::RGBtoHSV(rim_color_);
  return state;
}

void AmbienceBackgroundColor::Describe(Fields<AmbienceBackgroundColor>& fields) {
  using Self = AmbienceBackgroundColor;
  fields.Authored("UUID", &Self::uuid_);
  fields.Authored("TopColour", &Self::top_colour_);
  fields.Authored("MiddleColour", &Self::middle_colour_);
  fields.Authored("BottomColour", &Self::bottom_colour_);
  fields.Authored("MiddlePoint", &Self::middle_point_);
}

std::string AmbienceBackgroundColor::UUID() const { return OrDefault(uuid_); }

void AmbienceBackgroundColor::SetOnState(AmbienceState& state) const {
  state.TopColourHSV = ColourUtility::RGBtoHSV(top_colour_);
  state.MiddleColourHSV = ColourUtility::RGBtoHSV(middle_colour_);
  state.BottomColourHSV = ColourUtility::RGBtoHSV(bottom_colour_);
  state.MiddlePoint = middle_point_;
}

void AmbienceFX::Describe(Fields<AmbienceFX>& fields) {
  fields.Authored("UUID", &AmbienceFX::uuid_);
  fields.Required("templateFX", &AmbienceFX::template_fx_);
}

}  // namespace tandemere::client
