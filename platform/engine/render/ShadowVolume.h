#pragma once

#include <optional>

#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/View.h"

namespace tandemere::engine {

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
