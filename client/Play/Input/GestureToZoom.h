#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

class TouchGestureProcessor;

/// Turns a pinch into a zoom ratio.
class GestureToZoom final : public Component {
 public:
  static void Describe(Fields<GestureToZoom>& fields);

  Signal<> OnZoomBegin;
  /// The fingers' first distance over their present one: above 1 when they have closed.
  Signal<float> OnZoomUpdate;
  /// At the end of every gesture, also of one that began no zoom.
  Signal<> OnZoomEnd;

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGestureStarted(Vec2 position, float magnitude);
  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);

  Handle<TouchGestureProcessor> processor_;
  float start_magnitude_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
