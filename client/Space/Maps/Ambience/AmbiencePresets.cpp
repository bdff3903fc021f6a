#include "client/Space/Maps/Ambience/AmbiencePresets.h"

namespace tandemere::client {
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
