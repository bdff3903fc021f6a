#include "platform/lockstep/math/FPMath.h"

#include "platform/lockstep/math/IntegerMath.h"

namespace tandemere::lockstep::FPMath {
namespace {

constexpr int kExtraBits = kFineBits - FP::kFractionBits;

FP FromFine(int64_t fine) { return FP::FromRaw(RoundedShift(fine, kExtraBits)); }

/// The legs of a right triangle whose hypotenuse is 1, with fine precision.
struct Legs {
  explicit Legs(FP leg) : Given(Clamp(leg, -1, 1).Raw << kExtraBits) {}

  int64_t Given;
  int64_t Other = static_cast<int64_t>(IntegerSqrt((uint64_t{1} << 2 * kFineBits) - UnsignedAbs(Given * Given)));
};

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

FP Asin(FP value) {
  const Legs legs(value);
  return FromFine(FineAtan2(legs.Given, legs.Other));
}

FP Acos(FP value) {
  const Legs legs(value);
  return FromFine(FineAtan2(legs.Other, legs.Given));
}

FP Atan2(FP y, FP x) { return FromFine(FineAtan2(y.Raw, x.Raw)); }

}  // namespace tandemere::lockstep::FPMath
