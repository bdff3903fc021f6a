#pragma once

#include "platform/engine/render/Lighting.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// A directional light that shines along its object's z.
///
/// A view has one: the light enabled last in its camera's scene, or else in the active scene, or else anywhere.
class Light final : public Component {
 public:
  static void Describe(Fields<Light>& fields);

  Sunlight GetSunlight() const;

  engine::Color Color = kWhite;
  float Intensity = 1;
  bool CastsShadows = true;
  /// See Sunlight for these three.
  float ShadowStrength = 0.8f;
  float ShadowRange = Sunlight().ShadowRange;
  Vec2 ShadowHeights = Sunlight().ShadowHeights;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Gives a scene its sky, ambient light and haze. A view picks one in the same way as it picks its light.
class Environment final : public Component, public Atmosphere {
 public:
  static void Describe(Fields<Environment>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tandemere::engine
