/*
 * Works out lengths and directions of plane vectors on their raw integers.
 */
#include "platform/lockstep/math/FPVector2.h"

#include <ostream>

#include "platform/lockstep/math/IntegerMath.h"

namespace tandemere::lockstep {

// Raw components give a raw length, as scaling both scales it alike.
FP FPVector2::Magnitude() const { return FP::FromRaw(IntegerLength<2>({X.Raw, Y.Raw})); }

FPVector2 FPVector2::Normalized() const {
  const auto [x, y] = UnitVector<2>({X.Raw, Y.Raw});
  return {x, y};
}

std::ostream& operator<<(std::ostream& stream, FPVector2 vector) {
  return stream << '(' << vector.X << ", " << vector.Y << ')';
}

}  // namespace tandemere::lockstep
