#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

EffectiveContact::EffectiveContact(const FPVector3& point, const FPVector3& normal,
                                   const FPVector3& self_point_velocity, const FPVector3& other_point_velocity,
                                   const FPVector3& self_angular_velocity, const FPVector3& other_angular_velocity)
    : Valid(true),
      Normal(normal),
      Point(point),
      RelativeAngularVelocity(other_angular_velocity - self_angular_velocity),
      RelativeVelocity(other_point_velocity) {
  const FPVector3 relative = other_point_velocity - self_point_velocity;
  RelativeTangentVelocity = relative - normal * FPVector3::Dot(relative, normal);
}

void EffectiveContact::Merge(const EffectiveContact& other) {
  if (other.Valid) *this = other;
}

EffectiveContact EffectiveContact::operator+(const EffectiveContact& other) const {
  EffectiveContact sum = *this;
  sum.Valid = Valid || other.Valid;
  sum.Normal += other.Normal;
  sum.Point += other.Point;
  sum.RelativeAngularVelocity += other.RelativeAngularVelocity;
  sum.RelativeTangentVelocity += other.RelativeTangentVelocity;
  sum.RelativeVelocity += other.RelativeVelocity;
  return sum;
}

EffectiveContact EffectiveContact::operator*(FP scale) const {
  EffectiveContact scaled = *this;
  scaled.Normal *= scale;
  scaled.Point *= scale;
  scaled.RelativeAngularVelocity *= scale;
  scaled.RelativeTangentVelocity *= scale;
  scaled.RelativeVelocity *= scale;
  return scaled;
}

}  // namespace tandemere::sim
