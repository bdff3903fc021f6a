#pragma once

#include <vector>

#include "client/Prelude.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class EntityView;
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventFishingSpotDetectorStateChanged;
struct EventFishingStateChanged;
}  // namespace tandemere::sim

namespace tandemere::client {

class FishingRodHookButtonAnimation;
class SimInputProvider;

/// Base of the three buttons that take turns in one place, as the local player's attempt moves on.
class FishingRodButton : public Component {
 public:
  static void Describe(Fields<FishingRodButton>& fields);

  UiButton& Button() const { return *button_; }

 protected:
  /// A subclass that overrides it calls this first.
  void OnCreate() override;
  virtual void AddSubscriptions(Subscriptions& subscriptions) = 0;

  /// Answers its argument.
  bool TrySetButtonInteractable(bool interactable);
  /// A hidden button also lets fingers through.
  void SetShown(bool shown);

  runner::EventDispatcher* events_ = nullptr;

 private:
  void OnEnable() override { AddSubscriptions(subscriptions_); }
  void OnDisable() override { subscriptions_.Reset(); }

  // By default those of its own object.
  Handle<UiButton> button_;
  Handle<UiImage> background_image_;

  Handle<UiImage> icon_;
  Handle<UiGraphic> caption_;
  bool start_enabled_ = true;
  Subscriptions subscriptions_;
};

/// A button that swells to draw the eye.
class PulsingFishingRodButton : public FishingRodButton {
 public:
  static void Describe(Fields<PulsingFishingRodButton>& fields);

 protected:
  /// Two passes are out and back.
  void StartPulse(int passes);
  void StopPulse();

 private:
  float duration_ = 0.2f;
  float final_size_ = 1.2f;
  Tween button_tween_;
};

/// Held to charge a cast, while there is water within reach.
class FishingRodCastButton final : public PulsingFishingRodButton, public PressHandler {
 public:
  static void Describe(Fields<FishingRodCastButton>& fields);

  void OnPointerDown(const Pointer&) override { SendCastProgress(true); }
  void OnPointerUp(const Pointer&) override { SendCastProgress(false); }

 private:
  void AddSubscriptions(Subscriptions& subscriptions) override;
  /// Catches up with water that was found before the screen existed.
  void OnInstantiated(lockstep::SimGame& game);
  void OnSpotDetectorStateChanged(const sim::EventFishingSpotDetectorStateChanged& event);
  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  void SendCastProgress(bool enabled) const;

  /// The view that the screen belongs to.
  Handle<runner::EntityView> entity_view_;
};

/// Tapped while a fish bites; any earlier, it pulls the line in.
class FishingRodHookButton final : public PulsingFishingRodButton, public EventTarget {
 public:
  static void Describe(Fields<FishingRodHookButton>& fields);

  void Hook();

 private:
  void OnCreate() override;
  void ListMethods(Methods& methods) override { methods.Add("Hook", this, &FishingRodHookButton::Hook); }
  void AddSubscriptions(Subscriptions& subscriptions) override;
  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);

  void StartLuringAnimation();
  void StopLuringAnimation();
  Task<> StartRings();

  std::vector<Handle<FishingRodHookButtonAnimation>> rings_;
  Handle<UiImage> button_image_;
  Color main_color_ = kWhite;
  Color hooked_color_ = kWhite;
  TaskId animate_luring_routine_{};
};

/// Held to move the lure along the catching bar.
class FishingRodReelButton final : public FishingRodButton, public PressHandler {
 public:
  /// Before the simulation asks for this frame's input.
  static constexpr int kOrder = -10;

  static void Describe(Fields<FishingRodReelButton>& fields);

  void OnPointerDown(const Pointer&) override { is_pressed_ = true; }
  void OnPointerUp(const Pointer&) override { is_pressed_ = false; }

 private:
  void AddSubscriptions(Subscriptions& subscriptions) override;
  void OnFishingStateChanged(const sim::EventFishingStateChanged& event);
  void OnFrame() override;

  SimInputProvider* sim_input_provider_ = nullptr;
  bool is_pressed_ = false;
};

/// A ring that grows out of the hook button and fades, again and again.
class FishingRodHookButtonAnimation final : public Component {
 public:
  static void Describe(Fields<FishingRodHookButtonAnimation>& fields);

  void StartAnimation() { Restart(true); }
  void StopAnimation() { Restart(false); }

 private:
  void OnCreate() override { StopAnimation(); }
  void OnFrame() override;
  void Restart(bool active);
  void ShowAt(float time);

  Handle<UiImage> image_;
  float max_scale_ = 1.8f;
  /// How much faster than the clock it runs.
  float color_anim_speed_ = 0.002f;
  bool is_active_ = false;
  float time_ = 0;
};

}  // namespace tandemere::client
