#pragma once

#include <optional>

#include "client/Play/Input/InputManager.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::engine {
class InputState;
class UiEventSystem;
struct Screen;
}  // namespace tandemere::engine

namespace tandemere::client {

/// Turns touches into gestures of a fixed number of fingers, and into counted taps. Positions are screen pixels; a
/// magnitude is the sum of the fingers' distances from their mean, so for two fingers the distance between them.
class TouchGestureProcessor final : public InputProcessor {
 public:
  /// Ahead of whatever turns gestures into the simulation's input.
  static constexpr int kOrder = -20;
  /// Seconds after which a finger is held rather than tapping.
  static constexpr float kHeldTime = 0.15f;
  /// Seconds without a touch that end a series of taps.
  static constexpr float kTapCooldown = 0.15f;
  /// The share of the screen's shorter side beyond which a finger is dragging.
  static constexpr float kDragThreshold = 0.01f;
  /// The most fingers that a gesture can have.
  static constexpr size_t kMostFingers = 10;

  static void Describe(Fields<TouchGestureProcessor>& fields);

  /// Switching it off ends a gesture in progress. Either way, taps that weren't yet confirmed are forgotten.
  void SetInputActive(bool active) override;
  /// Forgets the taps, and follows a gesture in progress to its end in silence.
  void Reset();

  /// Position and magnitude. A gesture that starts on the UI raises nothing.
  Signal<Vec2, float> OnGestureStarted;
  /// Every later frame: position, magnitude, and whether it has been dragged or held and so can't be a tap.
  Signal<Vec2, float, bool> OnGestureContinued;
  Signal<> OnGestureEnded;
  /// The number of taps in a series, and where the last one landed.
  Signal<int, Vec2> OnTapConfirmed;

 private:
  struct Sample {
    Vec2 Position{0};
    float Magnitude = 0;
  };

  void OnCreate() override;
  void OnFrame() override;

  /// Nothing when this frame isn't part of a gesture.
  std::optional<Sample> TakeSample(int fingers) const;
  Sample MeasureFingers() const;
  /// Whether the first finger that no control holds, or else the mouse, is on the UI.
  bool IsOverUi() const;
  void StartGesture(Sample sample);
  void ContinueGesture(Sample sample);
  void EndGesture(bool finger_added);
  void ConfirmTapsWhenDue();

  int touch_count_ = 1;
  /// On a desktop, this mouse button stands in for the fingers while this key, if there is one, is held.
  Key debug_key_ = Key::LeftControl;
  int debug_mouse_button_ = 0;

  InputSystem* input_system_ = nullptr;
  InputState* input_ = nullptr;
  UiEventSystem* event_system_ = nullptr;
  Screen* screen_ = nullptr;

  float drag_threshold_squared_ = 0;
  Vec2 start_position_{0};
  bool in_gesture_ = false;
  bool is_gesture_valid_ = false;
  /// Dragged or held.
  bool confirmed_non_tap_ = false;
  float touch_timer_ = 0;
  int tap_count_ = 0;
  float no_touch_timer_ = 0;
};

}  // namespace tandemere::client
