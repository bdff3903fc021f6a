#pragma once

#include "platform/lockstep/math/ColorRGBA.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/AvatarState.h"

/// Between the engine's floats and the game's colours and four-component vectors. Values are cut towards zero.
namespace tandemere::client::FPExtensions {

/// A channel outside 0 to 1 wraps around.
inline lockstep::ColorRGBA ToColorRGBA(engine::Vec4 rgba) {
  const auto byte = [](float channel) { return static_cast<uint8_t>(core::ToInt(channel * 255)); };
  return {byte(rgba.x), byte(rgba.y), byte(rgba.z), byte(rgba.w)};
}

inline lockstep::ColorRGBA ToColorRGBA(engine::Color color) { return ToColorRGBA(color.ToVec4()); }

inline engine::Vec4 ToFloat4(const sim::FPVector4& v) {
  return {runner::ToFloat(v.X), runner::ToFloat(v.Y), runner::ToFloat(v.Z), runner::ToFloat(v.W)};
}

inline sim::FPVector4 ToFPVector4(engine::Vec4 v) {
  return {runner::ToFP(v.x), runner::ToFP(v.y), runner::ToFP(v.z), runner::ToFP(v.w)};
}

}  // namespace tandemere::client::FPExtensions
