/*
 * Recolours materials, turns objects, reacts to presses, drives animator states and lifts UI clear
 * of the keyboard. Authored and injected fields are declared in Describe, and the callbacks rely
 * on them. What needs looking up is found in OnCreate or OnEnable and then used by OnFrame or
 * OnLate. The rotation components that work in OnLate write world rotation, so two of them on one
 * object would overwrite each other. RegisterUtility makes the types known to the engine.
 */
#include "client/Shell/Utility/Behaviours.h"

#include "client/Shell/Utility/TextUtils.h"
#include "client/Shell/Utility/WebImageDownloader.h"
#include "platform/core/Errors.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void SetMaterialColour::Describe(Fields<SetMaterialColour>& fields) {
  fields.Required("material", &SetMaterialColour::material_);
  fields.Required("parameter", &SetMaterialColour::parameter_);
  fields.Required("colour", &SetMaterialColour::colour_);
}

void SetMaterialColour::OnCreate() {
  // The colour has to be read before it is overwritten, because OnDestroy puts this value back
  // into the shared material.
  found_colour_ = Require(material_, "material").GetColor(parameter_);
  material_->SetColor(parameter_, colour_);
}

void SetMaterialColour::OnDestroy() {
  if (material_) material_->SetColor(parameter_, found_colour_);
}

void SetWorldCanvasCamToMain::OnCreate() {
  auto& canvas = Object().Require<Canvas>();
  // Canvases in other modes keep the camera they have.
  if (canvas.Mode == CanvasMode::World) canvas.Camera = Camera::Main();
}

void Billboard::Describe(Fields<Billboard>& fields) { fields.Authored("camera", &Billboard::camera_); }

// An authored camera wins even while it is switched off; the main camera is used only when none is
// set.
void Billboard::OnEnable() { camera_in_use_ = camera_ ? camera_.Get() : Camera::Main(); }

void Billboard::OnLate() {
  // A scene's own camera is off until the scene has loaded, so the choice made on enabling may have to be made again.
  if (!camera_in_use_ || !camera_in_use_->IsActiveAndEnabled()) OnEnable();
  // With no camera at all the object keeps its rotation, and the search is repeated on the next
  // call.
  if (camera_in_use_) Object().SetRotation(camera_in_use_->Object().Rotation());
}

void IgnoreParentRotation::OnLate() {
  const Vec3 parent_angles = ParentAngles();
  // The parent's turn is taken off the object's world angles, axis by axis. If the parent goes
  // from 10 to 30 degrees of yaw and carries the object from 50 to 70, then 10 - 30 + 70 gives 50
  // again. Turns the object makes by itself are kept, since only the parent's change is
  // subtracted.
  Object().SetRotation(Euler(last_parent_angles_ - parent_angles + EulerAngles(Object().Rotation())));
  // Stored last, so that the next call measures only the turn made since this one.
  last_parent_angles_ = parent_angles;
}

Vec3 IgnoreParentRotation::ParentAngles() const { return EulerAngles(Require(Object().Parent(), "parent").Rotation()); }

void RotateTransform::OnFrame() {
  // Multiplying on the right applies the step about the object's own axes. At 90 degrees a second,
  // a frame of 0.02 seconds turns it by 1.8 degrees. Normalising stops rounding errors from
  // building up in the quaternion over many frames.
  Object().SetLocalRotation(glm::normalize(Object().LocalRotation() * Euler(rotation_speed_ * DeltaTime())));
}

// Dropping the vertical part of the forward direction removes pitch, and building the rotation
// anew from that direction removes roll. A forward of (0, 0.6, 0.8) becomes (0, 0, 0.8).
void StandUp::OnLate() { Object().SetRotation(LookRotation(ProjectOnPlane(Object().Forward(), kUp))); }

std::vector<Touch> TouchHandler::GetTouches() {
  const std::span<const Touch> touches = Engine::Current().Get<InputState>().Touches();
  // Callers get their own copy, which stays as it is when the input state moves on.
  return {touches.begin(), touches.end()};
}

Touch TouchHandler::GetActiveTouch() { return GetTouches().at(0); }

bool TouchHandler::IsUIBeingTouched(Vec2 position) {
  return !Engine::Current().Get<UiEventSystem>().Raycast(position).empty();
}

void MouseDownResponder::Describe(Fields<MouseDownResponder>& fields) {
  fields.Required("raycastCamera", &MouseDownResponder::raycast_camera_);
  fields.Authored("onClick", &MouseDownResponder::OnClick);
  fields.Injected(&MouseDownResponder::input_);
  fields.Injected(&MouseDownResponder::physics_);
}

void MouseDownResponder::OnFrame() {
  const std::span<const Touch> touches = input_->Touches();
  // Testing for Began gives at most one event per press, however long the finger stays down. A
  // second finger that lands while the first is held is ignored.
  if (touches.empty() || touches.front().Phase != TouchPhase::Began) return;
  const std::optional<CastHit> hit = physics_->Raycast(raycast_camera_->ScreenToRay(touches.front().Position));
  // Objects are compared by identity, so hitting a collider on a child object doesn't count.
  if (hit && &hit->Collider->Object() == &Object()) OnClick.Raise();
}

void EventBubbler::BubbleToNextObject(PressEvent event, const Pointer& pointer) {
  // The event comes back here when the next object is a child of this one, or has a bubbler too.
  if (std::exchange(bubbling_, true)) return;
  // Created only after the check above, so a nested call that returns early can't clear the flag
  // of the outer one. It also clears the flag when a handler throws.
  const ScopeExit done([this] { bubbling_ = false; });
  const std::vector<SceneObject*> hits = events_->Raycast(pointer.Position);
  // Only the first hit that isn't this object gets the event; when there is none, the press goes
  // no further.
  const auto next = std::ranges::find_if(hits, [this](const SceneObject* hit) { return hit != &Object(); });
  if (next != hits.end()) UiEventSystem::Send(**next, event, pointer);
}

void ControlLayerWeight::Describe(Fields<ControlLayerWeight>& fields) {
  fields.Authored("layerNum", &ControlLayerWeight::layer_num_);
  fields.Authored("weightTarget", &ControlLayerWeight::weight_target_);
  fields.Authored("smoothTime", &ControlLayerWeight::smooth_time_);
}

void ControlLayerWeight::OnStateUpdate(Animator& animator, float seconds) {
  const float weight = animator.LayerWeight(layer_num_);
  // velocity_ carries the spring's speed from one update to the next, which keeps the easing
  // smooth across frames.
  animator.SetLayerWeight(layer_num_, SpringTowards(weight, weight_target_, velocity_, smooth_time_, seconds));
}

void ResetTrigger::OnStateEnter(Animator& animator) { animator.ResetTrigger(ParameterId(param_name_)); }

void SetRandomInt::Describe(Fields<SetRandomInt>& fields) {
  fields.Required("paramName", &SetRandomInt::param_name_);
  fields.Authored("minValue", &SetRandomInt::min_value_);
  fields.Authored("maxValue", &SetRandomInt::max_value_);
}

void SetRandomInt::OnStateEnter(Animator& animator) {
  // A new number is drawn on each entry; the default bounds 0 and 10 give 0 to 9.
  animator.SetInt(ParameterId(param_name_), RandomRange(min_value_, max_value_));
}

void KeyboardAvoidingContainer::Describe(Fields<KeyboardAvoidingContainer>& fields) {
  fields.Authored("canvas", &KeyboardAvoidingContainer::canvas_);
  fields.Injected(&KeyboardAvoidingContainer::screen_);
}

float KeyboardAvoidingContainer::GetKeyboardSize() const { return screen_->KeyboardHeight; }

Rect KeyboardAvoidingContainer::GetScreenRect(const UiRect& rect_transform, const Canvas& canvas) const {
  const auto from_top = [&](Vec3 corner) {
    const Vec2 pixel = canvas.WorldToScreen(corner);
    // Canvas pixels count upwards from the bottom, so y is flipped: on a screen 2000 high, a
    // corner at 300 becomes 1700.
    return Vec2(pixel.x, screen_->Size().y - pixel.y);
  };
  const auto [bottom_left, top_left, top_right, bottom_right] = rect_transform.WorldCorners();
  // With y growing downwards the top left corner holds the smallest values, and Max().y is the
  // bottom edge that OnLate measures.
  return Rect::FromCorners(from_top(top_left), from_top(bottom_right));
}

void KeyboardAvoidingContainer::OnCreate() {
  rect_transform_ = &UiRect::Of(Object());
  if (!canvas_) canvas_ = &Canvas::RootOf(Object());
}

void KeyboardAvoidingContainer::OnLate() {
  // The rectangle goes back to its resting place before it is measured. Otherwise the lift of the
  // last frame would count as free space, and the rectangle would jump up and down between frames.
  rect_transform_->SetAnchoredPosition({0, 0});
  if (!screen_->IsKeyboardVisible()) return;
  const float screen_height = screen_->Size().y;
  const float gap_below = screen_height - GetScreenRect(*rect_transform_, *canvas_).Max().y;
  // With a screen 2000 high, a keyboard of 800 and a bottom edge at 1900, the gap is 100 and the
  // covered share is 700 / 2000 = 0.35. A rectangle 1000 units tall then rises by 350. The share
  // turns pixels into canvas units on the footing that the rectangle is as tall as the screen.
  const float covered_share = (GetKeyboardSize() - gap_below) / screen_height;
  if (covered_share > 0) rect_transform_->SetAnchoredPosition({0, covered_share * rect_transform_->Height()});
}

void RegisterUtility(Engine& engine) {
  engine.Register<RTLEmojiText, RTLEmojiTextUI, KeyboardAvoidingContainer, WebImageDownloader>();
  engine.Register<Billboard, IgnoreParentRotation, LockRotation, RotateTransform, StandUp>();
  engine.Register<MouseDownResponder, EventBubbler, SetMaterialColour, SetWorldCanvasCamToMain, DisableOnAwake>();
  // State behaviours belong to animator states rather than to objects, so they go into a registry
  // of their own.
  engine.Get<StateBehaviours>().Register<ControlLayerWeight, ResetTrigger, SetRandomInt>();
}

}  // namespace tandemere::client
