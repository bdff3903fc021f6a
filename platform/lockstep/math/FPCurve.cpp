/*
 * Sorts the keys once, so that evaluation can find the two around a time by binary search.
 */
#include "platform/lockstep/math/FPCurve.h"

#include <algorithm>
#include <utility>

namespace tandemere::lockstep {

FPCurve::FPCurve(std::vector<Key> keys) : keys_(std::move(keys)) { std::ranges::stable_sort(keys_, {}, &Key::Time); }

FP FPCurve::Evaluate(FP time) const {
  if (keys_.empty()) return {};
  // `next` is later than `time` and `previous` isn't, so the divisor below isn't zero.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::Time);
  if (next == keys_.begin()) return next->Value;
  const Key& previous = *(next - 1);
  if (next == keys_.end()) return previous.Value;
  return previous.Value + (next->Value - previous.Value) * (time - previous.Time) / (next->Time - previous.Time);
}

}  // namespace tandemere::lockstep
