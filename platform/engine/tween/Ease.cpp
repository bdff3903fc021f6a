#include "platform/engine/tween/Ease.h"

#include <cmath>
#include <iterator>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {
namespace {

float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Expo(float t) { return std::exp2(10 * (t - 1)); }

float Back(float t) {
  constexpr float kPull = 1.70158f;  // Overshoots by a tenth.
  return t * t * ((kPull + 1) * t - kPull);
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return Expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

/// Parabolic hops, each half as long and a quarter as high as the next.
float Bounce(float t) {
  const float before_end = (1 - t) * 2.75f;
  const auto hop = [&](float peak, float half_width) {
    return half_width * half_width - (before_end - peak) * (before_end - peak);
  };
  if (before_end < 1) return hop(0, 1);
  if (before_end < 2) return hop(1.5f, 0.5f);
  if (before_end < 2.5f) return hop(2.25f, 0.25f);
  return hop(2.625f, 0.125f);
}

/// The `In` form of each family, in the order of `Ease`; the other two forms are mirrored from it.
constexpr float (*kFamilies[])(float) = {Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce};
enum Form { kIn, kOut, kInOut, kFormCount };
static_assert(std::size(kFamilies) * kFormCount == static_cast<size_t>(Ease::InOutBounce));

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Linear || ease > Ease::InOutBounce) return progress;

  const int index = static_cast<int>(ease) - 1;
  const auto in = kFamilies[index / kFormCount];
  switch (index % kFormCount) {
    case kIn: return in(progress);
    case kOut: return 1 - in(1 - progress);
    default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

}  // namespace tandemere::engine
