#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
struct Screen;
}

namespace tandemere::client {

class TouchGestureProcessor;

/// Turns a drag into steps by which to turn something.
class GestureToRotate final : public Component {
 public:
  static void Describe(Fields<GestureToRotate>& fields);

  /// One frame's movement, in screen widths and heights.
  Signal<Vec2> OnRotateBy;

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);

  Handle<TouchGestureProcessor> processor_;
  Screen* screen_ = nullptr;
  Vec2 last_position_{0};
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
