/*
 * Fits the debug overlay to the screen, and flips it or the console after a long enough touch.
 * Layout is worked out once, when a component is created, while holds are timed across frames: one
 * component adds up frame times, the other keeps a waiting task that is stopped when fewer than
 * five fingers are down.
 */
#include "client/Shell/Debug/DebugUIRoot.h"

#include "platform/console/Console.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::client {
namespace {

constexpr int kConsoleFingers = 5;
constexpr double kConsoleHoldSeconds = 1;

}  // namespace

void DebugSafeArea::Describe(Fields<DebugSafeArea>& fields) {
  fields.Authored("pointsBottom", &DebugSafeArea::points_bottom_);
  fields.Authored("pointsTop", &DebugSafeArea::points_top_);
  fields.Authored("pointScale", &DebugSafeArea::point_scale_);
}

void DebugSafeArea::OnCreate() {
  const Screen& screen = GetEngine().Get<Screen>();
  // Turns points into pixels: on a screen of twice STANDARD_PPI with a scale of 1, a margin of 10
  // points takes 20 pixels.
  const float pixels_per_point = point_scale_ * screen.Dpi / STANDARD_PPI;
  const Vec2 min = screen.SafeArea().Min() + Vec2(0, points_bottom_ * pixels_per_point);
  const Vec2 max = screen.SafeArea().Max() - Vec2(0, points_top_ * pixels_per_point);
  // Anchors are fractions, hence the division: 50 pixels of 1000 give 0.05.
  UiRect::Of(Object()).SetAnchors(min / screen.Size(), max / screen.Size());
}

void FitToDebugFreeSpace::OnCreate() {
  Object().SetParent(root_->FreeSpace, KeepPose::Local);
  Object().SetLocalScale(kOne);
  UiRect::Of(Object()).FillParent();
}

void ToggleDebugUI::Describe(Fields<ToggleDebugUI>& fields) {
  fields.Authored("touchTime", &ToggleDebugUI::touch_time_);
  fields.Injected(&ToggleDebugUI::root_);
}

void ToggleDebugUI::ListMethods(Methods& methods) {
  methods.Add("StartTimer", this, &ToggleDebugUI::StartTimer);
  methods.Add("StopTimer", this, &ToggleDebugUI::StopTimer);
}

void ToggleDebugUI::OnFrame() {
  if (!time_held_) return;
  *time_held_ += DeltaTime();
  if (*time_held_ <= touch_time_) return;
  root_->Object().SetActive(!root_->Object().IsSwitchedOn());
  // Without this the time would stay over the limit and the next frame would flip the root back.
  StopTimer();
}

void ConsoleFiveFingerOpen::Describe(Fields<ConsoleFiveFingerOpen>& fields) {
  fields.Injected(&ConsoleFiveFingerOpen::input_);
  fields.Injected(&ConsoleFiveFingerOpen::console_);
}

void ConsoleFiveFingerOpen::OnFrame() {
  if (input_->TouchCount() < kConsoleFingers) {
    Stop(wait_);
  } else if (!IsRunning(wait_)) {
    // Reached only when no wait is running, so a steady hold doesn't restart the second on each
    // frame.
    wait_ = Start(FlipAfterWait());
  }
}

Task<> ConsoleFiveFingerOpen::FlipAfterWait() {
  co_await Delay(kConsoleHoldSeconds);
  console_->SetVisible(!console_->IsVisible());
}

}  // namespace tandemere::client
