#pragma once

#include <memory>
#include <optional>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// The sky, ambient light and haze of a place.
struct Atmosphere {
  /// Null draws the default sky.
  std::shared_ptr<Material> Sky;
  /// The light on surfaces that face up and down. It is all that shadows get, so it gives them their colour.
  Color AmbientAbove{0.68f, 0.72f, 0.86f, 1};
  Color AmbientBelow{0.78f, 0.68f, 0.72f, 1};
  /// Haze takes the sky's middle colour. It begins and is thickest at these distances from the camera.
  float HazeStart = 70;
  float HazeEnd = 320;
  /// How much of a surface the thickest haze covers.
  float HazeOpacity = 0.85f;
};

/// A directional light.
struct Sunlight {
  /// The way the light travels.
  Vec3 Direction{0.42f, -0.78f, 0.46f};
  /// With its intensity. White light shows a surface that faces it in its own colour.
  Vec3 Color{1};
  /// The share of the light that a shadow takes away; 0 turns shadows off.
  float ShadowStrength = 0;
  /// Shadows end where the view has grown this many units tall, which suits a wide lens and a long one alike.
  float ShadowRange = 34;
  /// The lowest and highest world heights at which surfaces are sure to get shadows. Closer limits give sharper ones.
  Vec2 ShadowHeights{-3, 7};
};

/// All that lights a view.
struct Lighting {
  Atmosphere Air;
  Sunlight Sun;
};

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

/// The box, seen from the light, that the shadow map covers.
struct ShadowVolume {
  Mat4 WorldToClip;
  /// The size of one texel in the world, across and up the map.
  Vec2 TexelSize;
};

/// Fits a map of `texels` a side around the part of `receivers` that the view sees; none if it sees no such part.
/// The box grows in steps and moves by whole texels, so that shadows keep still while the camera moves.
std::optional<ShadowVolume> FitShadowVolume(const View& view, const Sunlight& sun, const Bounds& receivers, int texels);

}  // namespace tandemere::engine
