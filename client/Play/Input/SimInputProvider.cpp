/*
 * Answers the simulation's poll with the buttons and direction gathered so far, and turns the
 * controls' input into that direction. Controls rotate their input with RelativeToCamera and hand
 * it to Steering::Write, which stores it as fixed point in the provider.
 */
#include "client/Play/Input/SimInputProvider.h"

#include "platform/engine/render/Camera.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"

namespace tandemere::client {

void SimInputProvider::OnCreate() { poll_ = callbacks_->Subscribe(this, &SimInputProvider::PollInput); }

namespace {

/// A button that is down was pressed at tick 1 and one that is up released then; the game stamps the true ticks.
lockstep::Button ToButton(bool down) {
  return down ? lockstep::Button{.ReleaseTick = 0, .PressTick = 1, .CurrentTick = 1}
              : lockstep::Button{.ReleaseTick = 1, .PressTick = 0, .CurrentTick = 1};
}

}  // namespace

void SimInputProvider::PollInput(runner::PollInputCallback& callback) {
  // Reading a button also clears it, so a press lasts for one poll: a second poll before a control
  // sets it again finds it up.
  const auto take = [](bool& button) { return ToButton(std::exchange(button, false)); };
  const sim::Input input{take(Button0), take(Button1), take(ReservedButton0), Direction};
  callback.Input = input.ToByteArray();
  callback.Repeatable = true;
}

namespace {

constexpr float kLeastSquaredChange = 1e-10f;

// Dropping the height before normalizing keeps a tilted camera from slowing the walk: (0, -0.6,
// 0.8) becomes (0, 1).
Vec2 AlongGround(Vec3 direction) { return Normalized(Vec2(direction.x, direction.z)); }

}  // namespace

Vec2 RelativeToCamera(const Camera& camera, Vec2 input) {
  return AlongGround(camera.Object().Right()) * input.x + AlongGround(camera.Object().Forward()) * input.y;
}

bool Steering::Write(SimInputProvider& provider, Vec2 direction, Length length) {
  // Measured from the last direction written, so small drifts add up until they pass a length of
  // 0.00001.
  if (SquaredLength(direction - last_direction_) < kLeastSquaredChange) return false;
  last_direction_ = direction;
  const lockstep::FPVector2 fixed = runner::ToFPVector2(direction);
  provider.Direction = length == Length::Unit ? fixed.Normalized() : fixed;
  return true;
}

}  // namespace tandemere::client
