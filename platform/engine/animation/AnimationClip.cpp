#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tandemere::engine {

void AnimationChannel::AddKey(float time, Vec4 value) {
  const bool is_rotation = Target.Property == AnimatedProperty::Rotation;
  if (is_rotation && !Values.empty() && glm::dot(Values.back(), value) < 0) value = -value;
  Times.push_back(time);
  Values.push_back(value);
}

Vec4 AnimationChannel::Sample(float time) const {
  if (time >= Times.back()) return Values.back();
  if (!(time >= Times.front())) return Values.front();

  // Most clips are keyed at a steady rate, where a guess finds the key without a search.
  const size_t last = Times.size() - 1;
  const float fraction = (time - Times.front()) / (Times.back() - Times.front());
  size_t key = std::min(static_cast<size_t>(fraction * static_cast<float>(last)), last - 1);
  if (time < Times[key] || time >= Times[key + 1]) key = std::ranges::upper_bound(Times, time) - Times.begin() - 1;

  if (Stepped) return Values[key];
  return glm::mix(Values[key], Values[key + 1], (time - Times[key]) / (Times[key + 1] - Times[key]));
}

float AnimationClip::LocalTime(double time) const {
  if (Length <= 0 || !std::isfinite(time)) return 0;
  if (Loops) return static_cast<float>(time - std::floor(time / Length) * Length);
  return static_cast<float>(std::clamp(time, 0.0, double{Length}));
}

}  // namespace tandemere::engine
