/*
 * Moves a UI rectangle up by the share of the screen that the keyboard hides below its bottom
 * edge. OnCreate finds the rectangle and canvas that OnLate needs, and OnLate works out the lift
 * afresh on each call.
 */
#include "client/Shell/Utility/KeyboardAvoidingContainer.h"

#include "platform/engine/input/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void KeyboardAvoidingContainer::Describe(Fields<KeyboardAvoidingContainer>& fields) {
  fields.Authored("canvas", &KeyboardAvoidingContainer::canvas_);
  fields.Injected(&KeyboardAvoidingContainer::screen_);
}

float KeyboardAvoidingContainer::GetKeyboardSize() const { return screen_->KeyboardHeight; }

Rect KeyboardAvoidingContainer::GetScreenRect(const UiRect& rect_transform, const Canvas& canvas) const {
  const auto from_top = [&](Vec3 corner) {
    const Vec2 pixel = canvas.WorldToScreen(corner);
    return Vec2(pixel.x, screen_->Size().y - pixel.y);
  };
  const auto [bottom_left, top_left, top_right, bottom_right] = rect_transform.WorldCorners();
  return Rect::FromCorners(from_top(top_left), from_top(bottom_right));
}

void KeyboardAvoidingContainer::OnCreate() {
  rect_transform_ = &UiRect::Of(Object());
  if (!canvas_) canvas_ = &Canvas::RootOf(Object());
}

void KeyboardAvoidingContainer::OnLate() {
  // Measuring has to start from the unlifted position, and this also brings the rectangle down
  // once the keyboard has gone.
  rect_transform_->SetAnchoredPosition({0, 0});
  if (!screen_->IsKeyboardVisible()) return;
  const float screen_height = screen_->Size().y;
  const float gap_below = screen_height - GetScreenRect(*rect_transform_, *canvas_).Max().y;
  const float covered_share = (GetKeyboardSize() - gap_below) / screen_height;
  // A keyboard of 600 under a gap of 700 gives a negative share, so the rectangle stays put. With
  // a gap of 100 on a screen 1000 high, it rises by half its own height.
  if (covered_share > 0) rect_transform_->SetAnchoredPosition({0, covered_share * rect_transform_->Height()});
}

}  // namespace tandemere::client
