/*
 * Reads the held keys late in each frame and turns them into a jump and a walking direction as the
 * camera sees the ground. The direction passes through this control's own Steering, which writes
 * it to the provider when it has changed. The two derived classes differ in the camera they supply
 * and in how the length is treated.
 */
#include "client/Play/Input/MovementKeys.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Shell/Utility/MathHelpers.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::client {
namespace {

constexpr float kWalkStep = 0.5f;

}  // namespace

void MovementKeys::Describe(Fields<MovementKeys>& fields) {
  fields.Authored("leftKeys", &MovementKeys::left_keys_);
  fields.Authored("rightKeys", &MovementKeys::right_keys_);
  fields.Authored("upKeys", &MovementKeys::up_keys_);
  fields.Authored("downKeys", &MovementKeys::down_keys_);
  fields.Authored("walkKeys", &MovementKeys::walk_keys_);
  fields.Authored("jumpKey", &MovementKeys::jump_keys_);
  fields.Injected(&MovementKeys::input_);
  fields.Injected(&MovementKeys::input_provider_);
}

void MovementKeys::OnLate() {
  // Set but not cleared here, so another control's jump in the same frame survives.
  if (input_->IsAnyKeyHeld(jump_keys_)) input_provider_->Button0 = true;

  const float step = input_->IsAnyKeyHeld(walk_keys_) ? kWalkStep : 1;
  // Opposite keys cancel out: left with right gives 0. Up and right with a walk key give (0.5,
  // 0.5).
  const Vec2 held(Axis(left_keys_, right_keys_), Axis(down_keys_, up_keys_));
  const Vec2 direction = MathHelpers::MapAxesToCircle(RelativeToCamera(PrimaryCamera(), held * step));
  // Listeners get the direction with its length as computed here, even where Length::Unit stores a
  // normalized one.
  if (steering_.Write(*input_provider_, direction, length_)) OnInputDirectionChanged.Raise(direction);
}

float MovementKeys::Axis(const std::vector<Key>& negative, const std::vector<Key>& positive) const {
  return (input_->IsAnyKeyHeld(positive) ? 1.f : 0.f) - (input_->IsAnyKeyHeld(negative) ? 1.f : 0.f);
}

void DirectionKeys::Describe(Fields<DirectionKeys>& fields) {
  fields.Inherit<MovementKeys>();
  fields.Injected(&DirectionKeys::cam_rig_);
}

const Camera& DirectionKeys::PrimaryCamera() const { return *cam_rig_->PrimaryCamera; }

void _DirectionKeys::Describe(Fields<_DirectionKeys>& fields) {
  fields.Inherit<MovementKeys>();
  fields.Injected(&_DirectionKeys::camera_rig_);
}

const Camera& _DirectionKeys::PrimaryCamera() const { return *camera_rig_->PrimaryCamera; }

}  // namespace tandemere::client
