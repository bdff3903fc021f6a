/*
 * Builds two-key curves and evaluates a curve by finding the two keys around a time and blending
 * their values and slopes.
 */
#include "platform/engine/math/Curve.h"

#include <algorithm>

namespace tandemere::engine {

Curve Curve::Linear(float start_time, float start_value, float end_time, float end_value) {
  const float slope = end_time > start_time ? (end_value - start_value) / (end_time - start_time) : 0;
  return Curve({{start_time, start_value, 0, slope}, {end_time, end_value, slope, 0}});
}

Curve Curve::EaseInOut(float start_time, float start_value, float end_time, float end_value) {
  return Curve({{start_time, start_value}, {end_time, end_value}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The negated test also sends NaN to the first key's value.
  if (!(time > keys_.front().Time)) return keys_.front().Value;
  if (time >= keys_.back().Time) return keys_.back().Value;
  // The last key is already ruled out, so a later key exists. It lies strictly after `from`, even
  // among keys of equal time, so span is above zero.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::Time);
  const Key& from = *(next - 1);
  const float span = next->Time - from.Time;
  const float t = (time - from.Time) / span;
  const float rise = next->Value - from.Value;
  // A cubic Hermite segment, written as the straight line plus its bend.
  const float bend = (1 - t) * (from.OutSlope * span - rise) - t * (next->InSlope * span - rise);
  return from.Value + t * rise + t * (1 - t) * bend;
}

}  // namespace tandemere::engine
