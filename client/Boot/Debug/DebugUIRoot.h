#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::engine {
class InputState;
}

// The frame of the debug overlay, and the gestures that bring it and the console up.
namespace tandemere::client {

/// The top of the debug overlay, which shows while this object is active.
class DebugUIRoot final : public Component {
 public:
  static void Describe(Fields<DebugUIRoot>& fields) { fields.Required("freeSpace", &DebugUIRoot::FreeSpace); }

  /// What the controls leave for the panels.
  Handle<SceneObject> FreeSpace;
};

/// Fits its rectangle to the screen's safe area, less the room that the host app's own bars take.
class DebugSafeArea final : public Component {
 public:
  static constexpr float STANDARD_PPI = 72;

  static void Describe(Fields<DebugSafeArea>& fields);

 private:
  void OnCreate() override;

  float points_bottom_ = 231;
  float points_top_ = 74;
  float point_scale_ = 0.5f;
};

/// Moves its object into the overlay's free space, and has it fill that.
class FitToDebugFreeSpace final : public Component {
 public:
  static void Describe(Fields<FitToDebugFreeSpace>& fields) { fields.Injected(&FitToDebugFreeSpace::root_); }

 private:
  void OnCreate() override;

  DebugUIRoot* root_ = nullptr;
};

/// Shows or hides the overlay when a press has lasted long enough.
class ToggleDebugUI final : public Component, public EventTarget {
 public:
  static void Describe(Fields<ToggleDebugUI>& fields);

  void StartTimer() { time_held_ = 0; }
  void StopTimer() { time_held_.reset(); }

 private:
  void ListMethods(Methods& methods) override;
  void OnFrame() override;

  float touch_time_ = 5;
  DebugUIRoot* root_ = nullptr;
  /// Absent while the timer doesn't run.
  std::optional<float> time_held_;
};

/// Shows or hides the console when five fingers have rested on the screen for a second.
class ConsoleFiveFingerOpen final : public Component {
 public:
  static void Describe(Fields<ConsoleFiveFingerOpen>& fields);

 private:
  void OnFrame() override;
  Task<> FlipAfterWait();

  InputState* input_ = nullptr;
  console::Console* console_ = nullptr;
  TaskId wait_;
};

}  // namespace tandemere::client
