#pragma once

#include <memory>

#include "client/Prelude.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::sim {
struct EventFishingRodCastFinished;
struct EventFishingRodCastStarted;
struct EventFishingRodHookPositionSet;
struct EventFishingRodStateChanged;
struct EventFishingStateChanged;
class FishData;
}  // namespace tandemere::sim

namespace tandemere::client {

class FishingGameDataAsset;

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

/// Fills while the local player holds a cast.
class FishingCastingProgressBar final : public Component {
 public:
  static void Describe(Fields<FishingCastingProgressBar>& fields);

 private:
  void OnCreate() override { ResetBar(); }
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }
  void OnFrame() override;

  void OnCastStarted(const sim::EventFishingRodCastStarted&) { canvas_->SetEnabled(true); }
  void OnCastFinished(const sim::EventFishingRodCastFinished&) { ResetBar(); }
  void ResetBar();
  void ShowProgress(float progress);

  std::shared_ptr<FishingGameDataAsset> fishing_game_data_;
  Handle<UiImage> progress_bar_fill_;
  Handle<Canvas> canvas_;
  Color starting_color_ = kWhite;
  Color ending_color_ = kWhite;
  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;
};

/// The local player's fight with a hooked fish: the success area follows the fish along a bar, the lure follows the
/// reel, and a gauge shows how tired the fish is. The bar's pivot is its middle.
class FishingCatchingUIController final : public Component {
 public:
  static void Describe(Fields<FishingCatchingUIController>& fields);

  bool IsLureHoveringBar() const;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { state_changed_.Reset(); }
  void OnFrame() override;

  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  void ResetUI();
  void SetSuccessAreaWidth(const sim::FishData& fish_data);
  void UpdateProgressBar(float value);
  void SetSuccessAreaPosition(float place);
  void UpdateLurePosition(float place);
  /// The local x of a place from 0 to 1 along the bar.
  float AlongBar(float place) const { return bar_->Width() * (place - 0.5f); }

  Handle<Canvas> canvas_;
  Handle<UiImage> progress_bar_fill_image_;
  Handle<UiImage> progress_bar_color_image_;
  Handle<UiImage> success_area_image_;
  Handle<UiRect> success_area_;
  Handle<UiRect> bar_;
  Handle<UiRect> lure_;
  /// While the lure misses, and while it is on the fish.
  Color starting_color_ = kWhite;
  Color ending_color_ = kWhite;
  float progress_bar_speed_ = 2;
  runner::EventDispatcher* events_ = nullptr;

  /// As authored, which stands for a window over the whole bar.
  float original_success_area_width_ = 0;
  bool was_hovering_ = false;
  /// How far the gauge's colour has drifted since the lure last reached or left the fish; done at 1.
  float drift_ = 0;
  Subscription state_changed_;
};

}  // namespace tandemere::client
