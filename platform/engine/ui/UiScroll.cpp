/*
 * Moves a content rectangle by finger, wheel and momentum. A drag takes a grip, moves the content
 * with the finger and keeps a smoothed velocity. Once the grip is gone, OnLate carries that
 * velocity on, slows it and pulls the content back. All three get their limits from Settled and
 * write through MoveContent.
 */
#include "platform/engine/ui/UiScroll.h"

#include "platform/engine/ui/Canvas.h"

namespace tandemere::engine {
namespace {

// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kSpringBack = 14;
constexpr float kSpeedMemory = 25;
// The part of the finger's movement that the content follows beyond its ends.
constexpr float kGive = 0.35f;
constexpr float kWheelStep = 120;
constexpr float kRestingSpeed = 5;
constexpr float kRestingGap = 0.1f;

}  // namespace

void UiScroll::Describe(Fields<UiScroll>& fields) {
  fields.Required("content", &UiScroll::content_);
  fields.Authored("horizontal", &UiScroll::horizontal_);
  fields.Authored("vertical", &UiScroll::vertical_);
}

std::optional<Vec2> UiScroll::ToLocal(Vec2 pixel) const {
  return Canvas::RootOf(Object()).ScreenToLocal(Object(), pixel);
}

Vec2 UiScroll::Settled(Vec2 position) const {
  const Rect view = GetRect().LocalRect();
  const Rect content = content_->LocalRect();
  const Vec2 starts_aligned = view.Min() - content.Min();
  const Vec2 ends_aligned = view.Max() - content.Max();
  // The outer limit wins when the content is smaller than the view: the left edge in x, the top in
  // y. With a view of 0 to 100 and content of 0 to 300, x stays within -200 and 0.
  const Vec2 limited(std::min(std::max(position.x, ends_aligned.x), starts_aligned.x),
                     std::max(std::min(position.y, starts_aligned.y), ends_aligned.y));
  return glm::mix(position, limited, Axes());
}

void UiScroll::MoveContent(Vec2 position) {
  if (position == ContentPosition()) return;
  content_->Object().SetLocalPosition(Vec3(glm::mix(ContentPosition(), position, Axes()), 0));
}

void UiScroll::OnDragBegin(const Pointer& pointer) {
  const std::optional<Vec2> point = ToLocal(pointer.Position);
  if (point && !grip_) grip_ = Grip{pointer.FingerId, ContentPosition() - *point};
  velocity_ = Vec2(0);
}

void UiScroll::OnDrag(const Pointer& pointer) {
  const std::optional<Vec2> point = ToLocal(pointer.Position);
  if (!point || !grip_ || grip_->FingerId != pointer.FingerId) return;
  const Vec2 before = ContentPosition();
  const Vec2 wanted = *point + grip_->Offset;
  // Beyond an end only 0.35 of the excess counts, so 100 units too far shows as 35.
  MoveContent(Lerp(Settled(wanted), wanted, kGive));
  const float seconds = Time().Unscaled().Delta;
  // A paused clock would divide by zero. At 60 frames a second the old velocity keeps about 66% of
  // its weight.
  if (seconds > 0)
    velocity_ = Lerp((ContentPosition() - before) / seconds, velocity_, std::exp(-kSpeedMemory * seconds));
}

void UiScroll::OnDragEnd(const Pointer& pointer) {
  if (grip_ && grip_->FingerId == pointer.FingerId) grip_.reset();
}

void UiScroll::OnWheel(float notches) {
  MoveContent(Settled(ContentPosition() + (vertical_ ? Vec2(0, -notches) : Vec2(notches, 0)) * kWheelStep));
}

void UiScroll::OnLate() {
  if (grip_ || !content_) return;
  const float seconds = Time().Unscaled().Delta;
  const Vec2 position = ContentPosition() + velocity_ * seconds;
  const Vec2 settled = Settled(position);
  const bool inside = glm::distance(position, settled) < kRestingGap;
  // Beyond an end the speed dies much faster than by friction, so that the spring wins.
  velocity_ *= std::exp(-(inside ? kFriction : 2 * kSpringBack) * seconds);
  if (glm::length(velocity_) < kRestingSpeed) velocity_ = Vec2(0);
  // Within the resting gap the content snaps to its limit, which ends the spring's endless
  // approach.
  MoveContent(inside ? settled : Lerp(settled, position, std::exp(-kSpringBack * seconds)));
}

}  // namespace tandemere::engine
