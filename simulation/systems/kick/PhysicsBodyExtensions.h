#pragma once

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim::PhysicsBodyExtensions {

/// Stops the body, and drops whatever was about to push or turn it.
inline void Reset(PhysicsBody3D& body) {
  body.ClearForce();
  body.Velocity = {};
  body.ClearTorque();
  body.AngularVelocity = {};
}

}  // namespace tandemere::sim::PhysicsBodyExtensions
