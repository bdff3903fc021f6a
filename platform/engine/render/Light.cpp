/*
 * Keeps RenderSystem's lists of enabled lights and environments up to date, and packs a light's
 * settings into the Sunlight that shadow fitting reads.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/render/RenderSystem.h"

namespace tandemere::engine {

void Light::Describe(Fields<Light>& fields) {
  fields.Authored("color", &Light::Color);
  fields.Authored("intensity", &Light::Intensity);
  fields.Authored("castsShadows", &Light::CastsShadows);
  fields.Authored("shadowStrength", &Light::ShadowStrength);
  fields.Authored("shadowRange", &Light::ShadowRange);
  fields.Authored("shadowHeights", &Light::ShadowHeights);
}

Sunlight Light::GetSunlight() const {
  // Alpha is dropped, and intensity is multiplied into the colour, so a channel may exceed 1. A
  // light without shadows is passed on as one of strength 0.
  return {Object().Forward(), Vec3(Color.ToVec4()) * Intensity, CastsShadows ? ShadowStrength : 0, ShadowRange,
          ShadowHeights};
}

// Appending keeps the list in the order of enabling, so the light enabled last is at the back, and
// enabling one again moves it there.
void Light::OnEnable() { GetEngine().Get<RenderSystem>().lights_.push_back(this); }

void Light::OnDisable() { std::erase(GetEngine().Get<RenderSystem>().lights_, this); }

void Environment::Describe(Fields<Environment>& fields) {
  fields.Authored("sky", &Environment::Sky);
  fields.Authored("ambientAbove", &Environment::AmbientAbove);
  fields.Authored("ambientBelow", &Environment::AmbientBelow);
  fields.Authored("hazeStart", &Environment::HazeStart);
  fields.Authored("hazeEnd", &Environment::HazeEnd);
  fields.Authored("hazeOpacity", &Environment::HazeOpacity);
}

void Environment::OnEnable() { GetEngine().Get<RenderSystem>().environments_.push_back(this); }

// Must mirror OnEnable, or the list would keep a pointer to a disabled environment.
void Environment::OnDisable() { std::erase(GetEngine().Get<RenderSystem>().environments_, this); }

}  // namespace tandemere::engine
