#pragma once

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
  explicit FPCurve(std::vector<Key> keys);

  /// 0 for a curve without keys.
  FP Evaluate(FP time) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace tandemere::lockstep
