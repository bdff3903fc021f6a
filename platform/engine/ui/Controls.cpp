/*
 * Turns pointer events into presses, clicks, switched states, values and scrolling. A control
 * counts the fingers on it, a spring follows that count frame by frame, and the spring's position
 * becomes the tint and scale handed down through the UI context. Toggles of a group share one
 * record of the chosen toggle, through which a newly lit one puts out its predecessor. Slider and
 * scroll view bring pixels into their own plane through the root canvas, so they need a canvas
 * above them. A scroll view moves its content directly while a finger holds it, and from the
 * remembered velocity afterwards.
 */
#include "platform/engine/ui/Controls.h"

#include "platform/engine/ui/Canvas.h"

namespace tandemere::engine {
namespace {

// A spring that overshoots once, in radians a second and as a part of critical damping.
constexpr float kSpringRate = 32;
// At this damping the spring passes its target by about a fifth of the distance before it settles.
constexpr float kSpringDamping = 0.45f;
// The longest step of the integration; coarser steps would make the motion depend on the frame
// rate.
constexpr float kSpringStep = 1.0f / 240;
// A press starts this far in, so that even a tap of one frame shows.
constexpr float kFirstSqueeze = 0.7f;

}  // namespace

void ControlColors::Describe(Fields<ControlColors>& fields) {
  fields.Authored("normal", &ControlColors::Normal);
  fields.Authored("pressed", &ControlColors::Pressed);
  fields.Authored("disabled", &ControlColors::Disabled);
}

void UiControl::Describe(Fields<UiControl>& fields) {
  fields.Authored("interactable", &UiControl::interactable_);
  fields.Authored("colors", &UiControl::Colors);
  fields.Authored("pressedScale", &UiControl::PressedScale);
}

// Walks from the control's own object to the top of the scene, so a group on the same object
// counts too. A disabled group has no say.
bool UiControl::IsUsable() const {
  for (const SceneObject* object = &Object(); object; object = object->Parent()) {
    const UiGroup* group = object->Get<UiGroup>();
    if (group && group->IsEnabled() && !group->Interactable) return false;
  }
  return interactable_ && IsActiveAndEnabled();
}

// Counts the finger even when the control is unusable, so that the matching release balances. A
// control that becomes usable while held then starts to look pressed.
void UiControl::OnPointerDown(const Pointer&) {
  ++fingers_;
  if (IsUsable()) squeeze_ = std::max(squeeze_, kFirstSqueeze);
}

// Stops at 0, so that a release without a press can't cancel out the next press.
void UiControl::OnPointerUp(const Pointer&) { fingers_ = std::max(fingers_ - 1, 0); }

void UiControl::OnFrame() {
  const float target = IsPressed() && IsUsable() ? 1 : 0;
  // Both must be small: a spring that swings through its target is close to it but still fast.
  // Landing on exactly 0 also lets Influence skip the scaling.
  if (std::abs(squeeze_ - target) < 0.01f && std::abs(squeeze_speed_) < 0.1f) {
    squeeze_ = target;
    return;
  }
  // A long frame counts as at most 0.1 seconds, which is 24 steps or so. The last step takes what
  // remains.
  for (float left = std::min(Time().Unscaled().Delta, 0.1f); left > 0; left -= kSpringStep) {
    const float step = std::min(left, kSpringStep);
    // The speed is updated before the position that uses it, which keeps the spring from gaining
    // energy at this step size.
    squeeze_speed_ += ((target - squeeze_) * kSpringRate - 2 * kSpringDamping * squeeze_speed_) * kSpringRate * step;
    squeeze_ += squeeze_speed_ * step;
  }
}

void UiControl::Influence(UiContext& context) const {
  const bool usable = interactable_ && context.Interactable;
  context.Tint = context.Tint * (usable ? Lerp(Colors.Normal, Colors.Pressed, squeeze_) : Colors.Disabled);
  if (squeeze_ == 0) return;
  // Unclamped, so that the rebound shows: at a squeeze of -0.2 and a pressed scale of 0.92, the
  // scale is 1.016.
  const float scale = LerpUnclamped(1.0f, PressedScale, squeeze_);
  // The shift keeps the centre in place. With a centre at x = 50 and a scale of 0.92, it is 4, and
  // 4 + 0.92 * 50 is 50 again.
  context.Shown *= ComposeMatrix(Vec3(Area().Center() * (1 - scale), 0), kIdentity, Vec3(scale));
}

void UiButton::Describe(Fields<UiButton>& fields) {
  fields.Inherit<UiControl>();
  fields.Authored("onClick", &UiButton::Clicked);
}

// Asks again at the click, since the control may have been switched off after the press.
void UiButton::OnPointerClick(const Pointer&) {
  if (IsUsable()) Clicked.Raise();
}

void UiToggleGroup::Describe(Fields<UiToggleGroup>& fields) { fields.Authored("allowNone", &UiToggleGroup::AllowNone); }

void UiToggle::Describe(Fields<UiToggle>& fields) {
  fields.Inherit<UiControl>();
  fields.Authored("on", &UiToggle::on_);
  fields.Authored("group", &UiToggle::group_);
  fields.Authored("whenOn", &UiToggle::when_on_);
  fields.Authored("whenOff", &UiToggle::when_off_);
  fields.Authored("onChange", &UiToggle::Changed);
}

// Gives up its place in the old group first, or that group would later switch off a toggle that
// has left it. If this one is on, it then takes over in the new group, with events.
void UiToggle::SetGroup(UiToggleGroup* group) {
  if (group_ && group_->chosen_.Get() == this) group_->chosen_.Reset();
  group_ = group;
  Settle(true);
}

// The new state and the marks are in place before any event goes out, so listeners of either
// toggle see the result. A call that changes nothing stops here, which also ends the exchange
// between toggles.
void UiToggle::Switch(bool on, bool notify) {
  if (std::exchange(on_, on) == on) return;
  Settle(notify);
  if (notify) Changed.Raise(on);
}

void UiToggle::Settle(bool notify) {
  if (when_on_) when_on_->SetActive(on_);
  if (when_off_) when_off_->SetActive(!on_);
  if (!group_ || !on_) return;
  // The group names the new toggle before the old one is switched off. A toggle that was switched
  // off stays recorded, hence the test against itself: without it, switching the same one on again
  // would put it straight out.
  UiToggle* previous = std::exchange(group_->chosen_, this);
  if (previous && previous != this) previous->Switch(false, notify);
}

void UiToggle::OnPointerClick(const Pointer&) {
  // Restricts clicks alone; code can still switch off the last toggle of a group.
  const bool must_stay_on = on_ && group_ && !group_->AllowNone;
  if (IsUsable() && !must_stay_on) SetOn(!on_);
}

void UiSlider::Describe(Fields<UiSlider>& fields) {
  fields.Inherit<UiControl>();
  fields.Authored("value", &UiSlider::value_);
  fields.Authored("min", &UiSlider::min_);
  fields.Authored("max", &UiSlider::max_);
  fields.Authored("vertical", &UiSlider::vertical_);
  fields.Authored("fill", &UiSlider::fill_);
  fields.Authored("handle", &UiSlider::handle_);
  fields.Authored("onChange", &UiSlider::Changed);
}

// Compares after clamping, so a finger that moves on beyond the end raises nothing more.
void UiSlider::SetValue(float value) {
  const float previous = value_;
  SetValueSilently(value);
  if (value_ != previous) Changed.Raise(value_);
}

// Shows the value as a part of its range: 25 between 0 and 100 fills a quarter and anchors the
// handle at 0.25. A new value shows at the next layout.
void UiSlider::Arrange(const Rect&) {
  const float part = InverseLerp(min_, max_, value_);
  if (fill_) fill_->SetFillAmount(part);
  const Vec2 anchor = vertical_ ? Vec2(0.5f, part) : Vec2(part, 0.5f);
  if (handle_ && handle_->AnchorMin() != anchor) handle_->SetAnchors(anchor, anchor);
}

// The value jumps to the finger at once, without waiting for a drag.
void UiSlider::OnPointerDown(const Pointer& pointer) {
  UiControl::OnPointerDown(pointer);
  MoveTo(pointer);
}

void UiSlider::MoveTo(const Pointer& pointer) {
  if (!IsUsable()) return;
  const std::optional<Vec2> point = Canvas::RootOf(Object()).ScreenToLocal(Object(), pointer.Position);
  const int axis = vertical_ ? 1 : 0;
  // On a rectangle from -100 to 100, a finger at 50 is at 0.75 of the way, which gives 7.5 in a
  // range of 0 to 10. Without a point in the plane the value stays.
  if (point) SetValue(Lerp(min_, max_, InverseLerp(Area().Min()[axis], Area().Max()[axis], (*point)[axis])));
}

void UiPointerEvents::Describe(Fields<UiPointerEvents>& fields) {
  fields.Authored("onDown", &UiPointerEvents::Down);
  fields.Authored("onUp", &UiPointerEvents::Up);
  fields.Authored("onClick", &UiPointerEvents::Clicked);
  fields.Authored("onEnter", &UiPointerEvents::Entered);
  fields.Authored("onExit", &UiPointerEvents::Exited);
}

namespace {

// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kSpringBack = 14;
// At 60 frames a second, the remembered speed keeps about 66% of its old value in each frame.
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

// The order of min and max decides where smaller content goes: the left edges win across, the top
// edges win upwards. For a view of -100 to 100 and content of -250 to 250, y stays between -150,
// which shows the top, and 150, which shows the bottom. A direction that doesn't scroll keeps its
// position.
Vec2 UiScroll::Settled(Vec2 position) const {
  const Rect view = GetRect().LocalRect();
  const Rect content = content_->LocalRect();
  const Vec2 starts_aligned = view.Min() - content.Min();
  const Vec2 ends_aligned = view.Max() - content.Max();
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
  // The first finger keeps the grip; another one can't take it over.
  if (point && !grip_) grip_ = Grip{pointer.FingerId, ContentPosition() - *point};
  velocity_ = Vec2(0);
}

void UiScroll::OnDrag(const Pointer& pointer) {
  const std::optional<Vec2> point = ToLocal(pointer.Position);
  if (!point || !grip_ || grip_->FingerId != pointer.FingerId) return;
  const Vec2 before = ContentPosition();
  const Vec2 wanted = *point + grip_->Offset;
  // Inside the ends both positions agree. Beyond them the content gives way by 35%: with the end
  // at 150 and 250 wanted, it goes to 185.
  MoveContent(Lerp(Settled(wanted), wanted, kGive));
  const float seconds = Time().Unscaled().Delta;
  // A frame of no length has no speed, and would divide by zero.
  if (seconds > 0)
    velocity_ = Lerp((ContentPosition() - before) / seconds, velocity_, std::exp(-kSpeedMemory * seconds));
}

// Leaves the velocity as it is, from which OnLate makes the fling.
void UiScroll::OnDragEnd(const Pointer& pointer) {
  if (grip_ && grip_->FingerId == pointer.FingerId) grip_.reset();
}

// Settles at once, so the wheel never pulls content beyond its ends. A positive notch lowers the
// content, towards its top; the wheel goes sideways only when vertical scrolling is off.
void UiScroll::OnWheel(float notches) {
  MoveContent(Settled(ContentPosition() + (vertical_ ? Vec2(0, -notches) : Vec2(notches, 0)) * kWheelStep));
}

void UiScroll::OnLate() {
  if (grip_ || !content_) return;
  const float seconds = Time().Unscaled().Delta;
  const Vec2 position = ContentPosition() + velocity_ * seconds;
  const Vec2 settled = Settled(position);
  const bool inside = glm::distance(position, settled) < kRestingGap;
  // Inside, a fling at 3000 units a second coasts for about 1000. Beyond an end the speed dies
  // much faster, so that the pull back wins.
  velocity_ *= std::exp(-(inside ? kFriction : 2 * kSpringBack) * seconds);
  if (glm::length(velocity_) < kRestingSpeed) velocity_ = Vec2(0);
  // Snaps over the last tenth of a unit, which the exponential approach alone would never quite
  // close.
  MoveContent(inside ? settled : Lerp(settled, position, std::exp(-kSpringBack * seconds)));
}

}  // namespace tandemere::engine
