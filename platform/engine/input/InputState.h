#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// A key of the keyboard. Content and scripts write keys by these names.
enum class Key : uint8_t {
  None,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Space, Enter, Escape, Tab, Backspace, Delete, Home, End, PageUp, PageDown, BackQuote,
  // clang-format on
};
TD_ENUM_NAMES(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0, Digit1,
              Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, LeftArrow, RightArrow, UpArrow, DownArrow,
              LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Space, Enter, Escape, Tab, Backspace,
              Delete, Home, End, PageUp, PageDown, BackQuote)

/// Puts a text on the system's clipboard. Throws InvalidOperationError when the engine runs without a window system.
void CopyToClipboard(const std::string& text);

/// The surface that the engine draws on, as the window or the host describes it. Lengths are in pixels.
struct Screen final : Module {
  explicit Screen(Engine& engine) : Width(engine.Settings().Width), Height(engine.Settings().Height) {}

  int Width;
  int Height;
  float Dpi = 160;
  /// What notches and system bars cover on the left, at the bottom, on the right and at the top.
  Vec4 UnsafeMargins{0};
  /// How much of the bottom the on-screen keyboard covers; 0 while it is hidden.
  float KeyboardHeight = 0;

  Vec2 Size() const { return {Width, Height}; }
  bool IsKeyboardVisible() const { return KeyboardHeight > 0; }
  /// The part that nothing covers, measured from the bottom left.
  Rect SafeArea() const {
    return Rect::FromCorners({UnsafeMargins.x, UnsafeMargins.y}, Size() - Vec2(UnsafeMargins.z, UnsafeMargins.w));
  }
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Positions are pixels from the screen's bottom left.
struct Touch {
  int FingerId = 0;
  Vec2 Position{0};
  /// The movement since the last frame.
  Vec2 Delta{0};
  TouchPhase Phase = TouchPhase::Began;

  /// True in the finger's last frame.
  bool IsLifted() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// What the window or the host saw a finger do.
enum class TouchAction : uint8_t { Down, Move, Up, Cancel };

/// The fingers, keys and mouse as they stand in the current frame.
///
/// Injected events take effect at the next `BeginFrame`. A press and its release never share a frame, however quickly
/// they follow each other, so no tap is lost. Main thread only.
class InputState final : public Module {
 public:
  InputState() = default;
  /// Begins a frame with each of the engine's.
  explicit InputState(Engine& engine);

  /// The finger that the left mouse button stands in for while it is held.
  static constexpr int kMouseFinger = -1;
  /// Left, right and middle.
  static constexpr int kMouseButtons = 3;

  /// In the order in which the fingers landed. A lifted finger is still listed in its last frame.
  std::span<const Touch> Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }

  bool IsKeyHeld(Key key) const { return !keyboard_captured_ && IsCapturedKeyHeld(key); }
  bool IsAnyKeyHeld(std::span<const Key> keys) const;

  Vec2 MousePosition() const;
  bool IsMouseButtonHeld(int button) const;
  /// This frame's turn of the wheel in notches, positive away from the user.
  float MouseWheel() const { return wheel_; }
  /// While this is on, as it is at first, the first finger also reads as the mouse with its left button held.
  void SetTouchesActAsMouse(bool on) { touches_act_as_mouse_ = on; }

  /// A text field captures the keyboard while it has the focus; every key then reads as released to the others.
  void SetKeyboardCaptured(bool captured) { keyboard_captured_ = captured; }
  bool IsCapturedKeyHeld(Key key) const { return keys_[Index(key)]; }
  /// True in the frame in which the key went down.
  bool WasCapturedKeyPressed(Key key) const { return keys_[Index(key)] && changed_keys_[Index(key)]; }
  /// The UTF-8 text typed in this frame.
  const std::string& TypedText() const { return typed_; }

  void InjectTouch(int finger, TouchAction action, Vec2 position);
  void InjectKey(Key key, bool down);
  void InjectMouseMove(Vec2 position);
  void InjectMouseButton(int button, bool down);
  void InjectMouseWheel(float notches);
  void InjectText(std::string text);
  /// Cancels every finger and releases every key and button, as when the app is paused or loses the focus.
  void InjectReleaseAll();

  /// Moves on to the next frame's state.
  void BeginFrame();

 private:
  struct TouchEvent {
    int Finger;
    TouchAction Action;
    Vec2 Position;
  };
  struct KeyEvent {
    Key Code;
    bool Down;
  };
  struct MouseMoveEvent {
    Vec2 Position;
  };
  struct MouseButtonEvent {
    int Button;
    bool Down;
  };
  struct WheelEvent {
    float Notches;
  };
  struct TextEvent {
    std::string Text;
  };
  struct ReleaseAllEvent {};
  using Event =
      std::variant<TouchEvent, KeyEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, TextEvent, ReleaseAllEvent>;

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  const Touch* TouchActingAsMouse() const;

  // Each returns false when the event has to wait for the next frame.
  bool Apply(const TouchEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const MouseMoveEvent& event);
  bool Apply(const MouseButtonEvent& event);
  bool Apply(const WheelEvent& event);
  bool Apply(const TextEvent& event);
  bool Apply(const ReleaseAllEvent& event);

  std::deque<Event> pending_;
  std::vector<Touch> touches_;
  std::bitset<256> keys_;
  std::bitset<256> changed_keys_;
  std::bitset<kMouseButtons> buttons_;
  std::bitset<kMouseButtons> changed_buttons_;
  Vec2 mouse_position_{0};
  float wheel_ = 0;
  std::string typed_;
  bool touches_act_as_mouse_ = true;
  bool keyboard_captured_ = false;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::engine
