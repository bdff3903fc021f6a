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

namespace tandemere::lockstep::FPMath {
namespace {

constexpr int kExtraBits = kFineBits - FP::kFractionBits;

FP FromFine(int64_t fine) { return FP::FromRaw(RoundedShift(fine, kExtraBits)); }

}  // namespace

FP Sqrt(FP value) {
  if (value <= 0) return {};
  const auto raw = static_cast<uint64_t>(value.Raw);
  if (std::countl_zero(raw) >= FP::kFractionBits) {
    return FP::FromRaw(static_cast<int64_t>(IntegerSqrt(raw << FP::kFractionBits)));
  }
  // The scaled value needs more than 64 bits: find the root's top bits, then the other eight one at a time.
  const Int128 scaled = Int128{value.Raw} << FP::kFractionBits;
  auto root = static_cast<int64_t>(IntegerSqrt(raw) << FP::kFractionBits / 2);
  for (int64_t bit = 128; bit != 0; bit /= 2) {
    if (Int128{root + bit} * (root + bit) <= scaled) root += bit;
  }
  return FP::FromRaw(root);
}

FP Sin(FP radians) { return FromFine(Turn::FromRadians(radians).FineSin()); }

FP Cos(FP radians) { return FromFine(Turn::FromRadians(radians).FineCos()); }

}  // namespace tandemere::lockstep::FPMath
