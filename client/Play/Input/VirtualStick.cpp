/*
 * Draws a stick under the finger and turns its offset from the base into a walking direction in
 * the world. Gesture signals move the images and store the direction, and the subclasses' OnFrame
 * passes it on through Steer when they allow it. The two halves are separate, so a push is still
 * followed while steering is barred. The processor's order of -20 puts it before the stick's -10,
 * so a frame steers with that frame's touch.
 */
#include "client/Play/Input/VirtualStick.h"

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Shell/Utility/MathHelpers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::client {
namespace {

constexpr float kSemiTransparentAlpha = 0.25f;
/// In canvas units.
constexpr float kScreenWidth = 1100;

// Fades from a quarter of full alpha at rest to the image's own colour: for an opaque image, a
// deflection of 0.5 gives an alpha of 0.625.
Color Deflected(Color opaque, float deflection) {
  return Lerp(opaque.WithAlpha(kSemiTransparentAlpha), opaque, deflection);
}

}  // namespace

void VirtualStick::Describe(Fields<VirtualStick>& fields) {
  fields.Required("touchGestureProcessor", &VirtualStick::processor_);
  fields.Required("stickTop", &VirtualStick::stick_top_);
  fields.Required("stickBase", &VirtualStick::stick_base_);
  fields.Authored("restingHint", &VirtualStick::resting_hint_);
  fields.Authored("stretchBaseScale", &VirtualStick::stretch_base_scale_);
  fields.Authored("tightness", &VirtualStick::tightness_);
  fields.Injected(&VirtualStick::input_provider_);
}

void VirtualStick::OnCreate() {
  // The authored colours are kept as those of full deflection, since ShowDeflection and HideImages
  // overwrite the images' own.
  top_color_ = stick_top_->GetColor();
  base_color_ = stick_base_->GetColor();
  gestures_ += processor_->OnGestureStarted.Subscribe(this, &VirtualStick::HandleGestureStarted);
  gestures_ += processor_->OnGestureContinued.Subscribe(
      [this](Vec2 position, float, bool confirmed_non_tap) { HandleGestureContinued(position, confirmed_non_tap); });
  gestures_ += processor_->OnGestureEnded.Subscribe(this, &VirtualStick::ResetStick);
}

void VirtualStick::OnDestroy() {
  gestures_.Reset();
  // Ends this stick's hold on the input, so that a walk doesn't outlive the map it was made in.
  steering_.Release(*input_provider_);
}

// Places both images, but leaves them transparent: they appear with the first push, so a mere tap
// needn't show a stick.
void VirtualStick::HandleGestureStarted(Vec2 position, float /*magnitude*/) {
  stick_base_->Object().SetPosition(Vec3(position, 0));
  stick_top_->Object().SetPosition(Vec3(position, 0));
}

void VirtualStick::PushTo(Vec2 pixel, const Camera& camera) {
  SceneObject& top = stick_top_->Object();
  top.SetPosition(Vec3(pixel, 0));
  // The position is set in pixels and read back as a local one, which turns it into canvas units.
  // With a tightness of 4.5, full deflection is 1100 / 4.5, about 244 units, and an offset of 122
  // gives about 0.5. The top image itself isn't held back and stays under the finger beyond that.
  const Vec2 offset(top.LocalPosition() - stick_base_->Object().LocalPosition());
  const Vec2 screen_input = MathHelpers::MapAxesToCircle(offset * tightness_ / kScreenWidth);
  ShowDeflection(glm::length(screen_input));

  world_input_ = RelativeToCamera(camera, screen_input);
  OnInputDirectionChanged.Raise(world_input_);
}

void VirtualStick::ShowDeflection(float deflection) {
  // With a mid point of 0.5 and an end scale of 0.5, a deflection of 0.75 is halfway along, so the
  // base is drawn at 0.75.
  const float stretch = InverseLerp(mid_point_, 1, deflection);
  stick_base_->Object().SetLocalScale(Vec3(Lerp(1, stretch_base_scale_, stretch)));
  stick_top_->SetColor(Deflected(top_color_, deflection));
  stick_base_->SetColor(Deflected(base_color_, deflection));
  if (resting_hint_) resting_hint_->SetActive(false);
}

void VirtualStick::ResetStick() {
  // The stored direction must be zeroed as well as announced, because Steer goes on writing it in
  // later frames.
  world_input_ = Vec2(0);
  OnInputDirectionChanged.Raise(world_input_);
  stick_top_->Object().SetLocalPosition(kZero);
  stick_base_->Object().SetLocalPosition(kZero);
  HideImages();
}

void VirtualStick::HideImages() {
  stick_top_->SetAlpha(0);
  stick_base_->SetAlpha(0);
  if (resting_hint_) resting_hint_->SetActive(true);
}

// Sets the group's alpha and leaves the images' own alone, so a visible stick can still be at rest
// with its images hidden. The component keeps running either way.
void VirtualStick::SetVisible(bool visible) { Object().Require<UiGroup>().Alpha = visible ? 1 : 0; }

void DirectionVirtualStick::Describe(Fields<DirectionVirtualStick>& fields) {
  fields.Inherit<VirtualStick>();
  fields.Authored("midPt", &DirectionVirtualStick::mid_point_);
  fields.Required("actionQuickSelector", &DirectionVirtualStick::action_quick_selector_);
  fields.Injected(&DirectionVirtualStick::cam_rig_);
  fields.Injected(&DirectionVirtualStick::action_controller_);
}

void DirectionVirtualStick::OnFrame() {
  const bool can_move = action_controller_->CanMove();
  SetVisible(can_move);
  // Nothing is written while movement is barred, but world_input_ is still updated, so a finger
  // that stays down steers again as soon as it may.
  if (can_move) Steer();
}

void DirectionVirtualStick::HandleGestureContinued(Vec2 position, bool confirmed_non_tap) {
  if (!confirmed_non_tap || action_quick_selector_->TouchingLocalPlayer()) return;
  if (action_quick_selector_->IsShowingActions()) {
    // The wheel can open after a push has begun. Without this, the last direction would go on
    // being written behind it.
    ResetStick();
  } else {
    PushTo(position, *cam_rig_->PrimaryCamera);
  }
}

void _DirectionVirtualStick::Describe(Fields<_DirectionVirtualStick>& fields) {
  fields.Inherit<VirtualStick>();
  fields.Authored("midPoint", &_DirectionVirtualStick::mid_point_);
  fields.Injected(&_DirectionVirtualStick::camera_rig_);
  fields.Injected(&_DirectionVirtualStick::events_);
}

void _DirectionVirtualStick::SetLocked(bool locked) {
  locked_ = locked;
  SetVisible(!locked);
}

void _DirectionVirtualStick::OnCreate() {
  subscriptions_ +=
      events_->Subscribe<sim::EventLocalPlayerControlledEntitySpawned>([this](const auto&) { SetLocked(false); });
  subscriptions_ +=
      events_->Subscribe<sim::EventLocalPlayerControlledEntityDespawned>([this](const auto&) { SetLocked(true); });
  // An update can come with or without an entity, so the lock is worked out afresh from the
  // verified frame.
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerUpdated>([this](const auto& event) {
    SetLocked(!event.PlayerController.HasControlledEntity(*event.Game->Frames().Verified));
  });
  VirtualStick::OnCreate();
  // locked_ already starts as true, but this call is what hides the stick until an entity is
  // known.
  SetLocked(true);
}

void _DirectionVirtualStick::OnDestroy() {
  subscriptions_.Reset();
  VirtualStick::OnDestroy();
}

void _DirectionVirtualStick::OnFrame() {
  if (!locked_) Steer();
}

void _DirectionVirtualStick::HandleGestureContinued(Vec2 position, bool /*confirmed_non_tap*/) {
  // Taps aren't filtered out here, and a locked stick follows the finger too. The lock is applied
  // in OnFrame.
  PushTo(position, *camera_rig_->PrimaryCamera);
}

}  // namespace tandemere::client
