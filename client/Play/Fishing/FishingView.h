#pragma once

#include "client/Prelude.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::sim {
struct EventFishingRodHookPositionSet;
struct EventFishingStateChanged;
}  // namespace tandemere::sim

namespace tandemere::client {

/// Looks over the local player's shoulder while their line is out. From the usual camera the float would be hidden
/// behind their head, or lie off the side of the screen. It enables and places the virtual camera on its object.
class FishingCamera final : public Component {
 public:
  static void Describe(Fields<FishingCamera>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void OnHookPositionSet(const sim::EventFishingRodHookPositionSet& event);
  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  Task<> LetGo();

  /// Degrees down, and degrees aside from the way of the cast.
  float pitch_ = 25;
  float side_angle_ = 35;
  /// From the point looked at, which lies `height` above the middle between the player and the float.
  float distance_ = 8;
  float height_ = 1;
  /// How long it stays after an attempt, to see the catch come in.
  float linger_seconds_ = 1;

  runner::EventDispatcher* events_ = nullptr;
  Handle<VirtualCamera> camera_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client

namespace tandemere::runner {
class EventDispatcher;
}
namespace tandemere::sim {
struct EventFishingRodStateChanged;
}

namespace tandemere::client {

/// Shows the fishing screen while the local player's rod is drawn.
class FishingCanvasEnabler final : public Component {
 public:
  static void Describe(Fields<FishingCanvasEnabler>& fields);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { rod_changed_.Reset(); }

  void OnFishingRodStateChanged(const sim::EventFishingRodStateChanged& event);
  /// For a rod that was drawn before the screen existed.
  Task<> AdoptRodState();

  /// By default the one on its own object.
  Handle<Canvas> canvas_;
  runner::EventDispatcher* events_ = nullptr;
  Subscription rod_changed_;
};

}  // namespace tandemere::client
