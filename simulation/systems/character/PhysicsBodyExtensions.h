#pragma once

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim::PhysicsBodyExtensions {

/// Stops the body's travel, and drops whatever was about to push it.
inline void ResetVelocity(PhysicsBody3D& body) {
  body.ClearForce();
  body.Velocity = {};
}

/// Stops the body's spin, and drops whatever was about to turn it.
inline void ResetAngularVelocity(PhysicsBody3D& body) {
  body.ClearTorque();
  body.AngularVelocity = {};
}

inline void Reset(PhysicsBody3D& body) {
  ResetVelocity(body);
  ResetAngularVelocity(body);
}

}  // namespace tandemere::sim::PhysicsBodyExtensions
