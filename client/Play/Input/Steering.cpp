/*
 * Turns a control's input into a ground direction and writes it to the provider when it differs
 * from what that control last wrote.
 */
#include "client/Play/Input/Steering.h"

#include "client/Play/Input/SimInputProvider.h"
#include "platform/engine/render/Camera.h"
#include "platform/runner/Conversions.h"

namespace tandemere::client {
namespace {

constexpr float kLeastSquaredChange = 1e-10f;

Vec2 AlongGround(Vec3 direction) { return Normalized(Vec2(direction.x, direction.z)); }

}  // namespace

Vec2 RelativeToCamera(const Camera& camera, Vec2 input) {
  return AlongGround(camera.Object().Right()) * input.x + AlongGround(camera.Object().Forward()) * input.y;
}

bool Steering::Write(SimInputProvider& provider, Vec2 direction, Length length) {
  // The last direction starts at zero, so a control that has been at rest from the start writes
  // nothing.
  if (SquaredLength(direction - last_direction_) < kLeastSquaredChange) return false;
  last_direction_ = direction;
  const lockstep::FPVector2 fixed = runner::ToFPVector2(direction);
  // Unit turns (0.3, 0.4) into (0.6, 0.8), while AsGiven keeps its length of 0.5.
  provider.Direction = length == Length::Unit ? fixed.Normalized() : fixed;
  return true;
}

}  // namespace tandemere::client
