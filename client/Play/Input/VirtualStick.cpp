#include "client/Play/Input/VirtualStick.h"

#include "client/Play/Input/SimInputProvider.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "client/Shell/Utility/MathHelpers.h"
#include "platform/engine/ui/UiGroup.h"
#include "platform/engine/ui/UiImage.h"

namespace tandemere::client {
namespace {

constexpr float kSemiTransparentAlpha = 0.25f;
/// In canvas units.
constexpr float kScreenWidth = 1100;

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
  top_color_ = stick_top_->GetColor();
  base_color_ = stick_base_->GetColor();
  gestures_ += processor_->OnGestureStarted.Subscribe(this, &VirtualStick::HandleGestureStarted);
  gestures_ += processor_->OnGestureContinued.Subscribe(
      [this](Vec2 position, float, bool confirmed_non_tap) { HandleGestureContinued(position, confirmed_non_tap); });
  gestures_ += processor_->OnGestureEnded.Subscribe(this, &VirtualStick::ResetStick);
}

void VirtualStick::OnDestroy() {
  gestures_.Reset();
  steering_.Release(*input_provider_);
}

void VirtualStick::HandleGestureStarted(Vec2 position, float /*magnitude*/) {
  stick_base_->Object().SetPosition(Vec3(position, 0));
  stick_top_->Object().SetPosition(Vec3(position, 0));
}

void VirtualStick::PushTo(Vec2 pixel, const Camera& camera) {
  SceneObject& top = stick_top_->Object();
  top.SetPosition(Vec3(pixel, 0));
  const Vec2 offset(top.LocalPosition() - stick_base_->Object().LocalPosition());
  const Vec2 screen_input = MathHelpers::MapAxesToCircle(offset * tightness_ / kScreenWidth);
  ShowDeflection(glm::length(screen_input));

  world_input_ = RelativeToCamera(camera, screen_input);
  OnInputDirectionChanged.Raise(world_input_);
}

void VirtualStick::ShowDeflection(float deflection) {
  const float stretch = InverseLerp(mid_point_, 1, deflection);
  stick_base_->Object().SetLocalScale(Vec3(Lerp(1, stretch_base_scale_, stretch)));
  stick_top_->SetColor(Deflected(top_color_, deflection));
  stick_base_->SetColor(Deflected(base_color_, deflection));
  if (resting_hint_) resting_hint_->SetActive(false);
}

void VirtualStick::ResetStick() {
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

void VirtualStick::SetVisible(bool visible) { Object().Require<UiGroup>().Alpha = visible ? 1 : 0; }

}  // namespace tandemere::client
