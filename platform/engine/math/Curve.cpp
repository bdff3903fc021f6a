#include "platform/engine/math/Curve.h"

#include <algorithm>

namespace tandemere::engine {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = endTime > startTime ? (endValue - startValue) / (endTime - startTime) : 0;
  return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().Time)) return keys_.front().Value;
  if (time >= keys_.back().Time) return keys_.back().Value;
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
