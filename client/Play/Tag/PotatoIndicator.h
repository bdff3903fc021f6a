#pragma once

#include "client/Prelude.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::engine {
struct Screen;
}
namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::client {

/// While the player who is It is out of sight, points at them from the screen's border. It goes on an overlay canvas.
class PotatoIndicator final : public Component {
 public:
  static void Describe(Fields<PotatoIndicator>& fields);

  /// Where the way from the screen's centre to a point of Camera::WorldToScreen comes within `offset` of the border.
  /// All in pixels.
  static Vec2 GetIndicatorPosition(Vec3 screen_point, Vec2 screen_size, float offset);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }
  void OnLate() override;

  void SetIndicatorActive(bool active);
  void SetIndicatorPosition(Vec3 target);
  /// Turns the circle's top towards the border.
  Quat GetRotationOfIndicator(Vec2 position) const;

  Handle<SceneObject> indicator_circle_;
  Handle<SceneObject> indicator_fire_;
  Handle<UiRect> indicator_circle_rect_;
  Handle<UiRect> indicator_rect_;
  Screen* screen_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
