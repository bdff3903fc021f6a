#pragma once

#include <vector>

namespace tandemere::engine {

/// A smooth function through keys, constant before the first and after the last.
///
/// Authored as a number (a constant), "linear" or "smooth" (from 0,0 to 1,1), or a list of keys: [time, value] joins
/// its neighbours in straight lines, [time, value, slope] and [time, value, in_slope, out_slope] bend.
class Curve {
 public:
  struct Key {
    float Time = 0;
    float Value = 0;
    float InSlope = 0;
    float OutSlope = 0;
  };

  Curve() = default;
  /// The keys must be in order of time.
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  static Curve Constant(float value) { return Curve({{0, value}}); }
  static Curve Linear(float start_time, float start_value, float end_time, float end_value);
  static Curve EaseInOut(float start_time, float start_value, float end_time, float end_value);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace tandemere::engine
