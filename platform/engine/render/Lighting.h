#pragma once

#include <memory>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Material.h"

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

}  // namespace tandemere::engine
