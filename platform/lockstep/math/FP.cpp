#include "platform/lockstep/math/FP.h"

#include <ostream>

#include "platform/lockstep/math/IntegerMath.h"

namespace tandemere::lockstep {

std::string FP::ToString() const {
  constexpr uint64_t kOne = kRawOne;
  const uint64_t magnitude = UnsignedAbs(Raw);
  const uint64_t fraction = magnitude % kOne;
  std::string whole = (Raw < 0 ? "-" : "") + std::to_string(magnitude / kOne);
  if (fraction == 0) return whole;

  // Parsing truncates, so round up. Five digits always tell two neighbouring values apart.
  for (uint64_t scale = 10;; scale *= 10) {
    const uint64_t digits = (fraction * scale + kOne - 1) / kOne;
    if (digits * kOne / scale == fraction) return whole + '.' + std::to_string(scale + digits).substr(1);
  }
}

std::ostream& operator<<(std::ostream& stream, FP value) { return stream << value.ToString(); }

}  // namespace tandemere::lockstep
