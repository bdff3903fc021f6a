#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/lockstep/math/FP.h"

namespace tandemere::lockstep {

/// A value over time: straight lines between keys, level before the first and after the last. For data assets only,
/// since it owns memory.
class FPCurve {
 public:
  struct Key {
    FP Time;
    FP Value;
  };

  FPCurve() = default;
  /// The keys may come in any order; two at one time make a step.
  explicit FPCurve(std::vector<Key> keys) : keys_(std::move(keys)) { std::ranges::stable_sort(keys_, {}, &Key::Time); }

  /// 0 for a curve without keys.
  FP Evaluate(FP time) const {
    if (keys_.empty()) return {};
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::Time);
    if (next == keys_.begin()) return next->Value;
    const Key& previous = *(next - 1);
    if (next == keys_.end()) return previous.Value;
    return previous.Value + (next->Value - previous.Value) * (time - previous.Time) / (next->Time - previous.Time);
  }

 private:
  std::vector<Key> keys_;
};

}  // namespace tandemere::lockstep
