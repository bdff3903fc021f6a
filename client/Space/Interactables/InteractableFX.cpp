/*
 * Runs the highlight of a prop by writing shader properties into the property blocks of its
 * renderers. Initialize gathers the renderers, Enable records the default look and starts the
 * timer, OnLate writes a blend each frame, and Disable writes the default look back. Both the
 * pulse and the restoring go through Write, which differs only in the values and the factor it is
 * given.
 */
#include "client/Space/Interactables/InteractableFX.h"

namespace tandemere::client {

void PulseColourProp::Describe(Fields<PulseColourProp>& fields) {
  fields.Required("PropName", &PulseColourProp::PropName);
  fields.Required("StartColor", &PulseColourProp::StartColor);
  fields.Required("EndColor", &PulseColourProp::EndColor);
}

void FloatProp::Describe(Fields<FloatProp>& fields) {
  fields.Required("PropName", &FloatProp::PropName);
  fields.Required("StartFloat", &FloatProp::StartFloat);
  fields.Required("EndFloat", &FloatProp::EndFloat);
}

void InteractableFXConfig::Describe(Fields<InteractableFXConfig>& fields) {
  fields.Required("defaultMaterial", &InteractableFXConfig::DefaultMaterial);
  fields.Authored("PulseDuration", &InteractableFXConfig::PulseDuration);
  fields.Authored("ColourProps", &InteractableFXConfig::ColourProps);
  fields.Authored("FloatProps", &InteractableFXConfig::FloatProps);
}

void InteractableFX::Describe(Fields<InteractableFX>& fields) {
  fields.Required("fxConfig", &InteractableFX::fx_config_);
}

void InteractableFX::Initialize(const SceneObject& target_renderer_parent) {
  // Inactive renderers are included, so parts that are hidden now have the highlight when they
  // appear.
  const std::vector<Renderer*> found = target_renderer_parent.GetAllInChildren<Renderer>(Search::IncludeInactive);
  renderers_.assign(found.begin(), found.end());
}

void InteractableFX::Enable() {
  CachePreviousProperties();
  timer_ = 0;
  SetEnabled(true);
}

// Before the first Enable the recorded lists are empty, so calling this then changes no property.
void InteractableFX::Disable() {
  // Switched off first, so that no later frame pulses over the restored look.
  SetEnabled(false);
  ApplyPreviousProperties();
}

void InteractableFX::OnLate() {
  timer_ += DeltaTime();
  // With a PulseDuration of 2 the factor is 0.5 at 0.5 s, stays at 1 from 1 s to 3 s, and is back
  // to 0 at 4 s.
  Write(fx_config_->ColourProps, fx_config_->FloatProps, Clamp01(PingPong(timer_, fx_config_->PulseDuration)));
}

// Takes the names from the config but the start values from the default material. Written with
// factor 0, the copies give exactly that material's values, and their end values play no part.
void InteractableFX::CachePreviousProperties() {
  const Material& plain = Require(fx_config_->DefaultMaterial, "default material");
  previous_color_props_ = fx_config_->ColourProps;
  for (PulseColourProp& prop : previous_color_props_) prop.StartColor = plain.GetColor(prop.PropName);
  previous_float_props_ = fx_config_->FloatProps;
  for (FloatProp& prop : previous_float_props_) prop.StartFloat = plain.GetFloat(prop.PropName);
}

void InteractableFX::Write(std::span<const PulseColourProp> colours, std::span<const FloatProp> floats, float factor) {
  // A rebuilt model can leave handles to renderers that are gone; they are dropped before the loop
  // uses them.
  std::erase_if(renderers_, [](const Handle<Renderer>& renderer) { return !renderer; });
  for (const Handle<Renderer>& renderer : renderers_) {
    // The block is read anew for each renderer, because each may hold overrides of its own that
    // must survive.
    property_block_ = renderer->GetPropertyBlock();
    for (const PulseColourProp& prop : colours) {
      property_block_.SetColor(prop.PropName, Lerp(prop.StartColor, prop.EndColor, factor));
    }
    for (const FloatProp& prop : floats) {
      property_block_.SetFloat(prop.PropName, Lerp(prop.StartFloat, prop.EndFloat, factor));
    }
    renderer->SetPropertyBlock(property_block_);
  }
}

}  // namespace tandemere::client
