#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"

namespace tandemere::console {
class Console;
class StatisticsOverlay;
}  // namespace tandemere::console
namespace tandemere::engine {
class UiToggle;
}

namespace tandemere::client {

class AudioManager;
class MiscInfoDisplay;
class SimGraph;
class SimStats;

/// Ties the UI toggle on its object to something that can be switched: content calls "Toggle" when the user flips it,
/// and it follows when something else switches the target.
class DebugToggle : public Component, public EventTarget {
 public:
  virtual void Toggle(bool on) = 0;

 protected:
  virtual bool IsTargetOn() const = 0;

 private:
  void ListMethods(Methods& methods) final { methods.Add("Toggle", this, &DebugToggle::Toggle); }
  void OnCreate() final;
  void OnFrame() final;

  Handle<UiToggle> toggle_;
};

/// A toggle whose target is a service.
template <class Target>
class DebugToggleOf : public DebugToggle {
 public:
  static void Describe(Fields<DebugToggleOf>& fields) { fields.Injected(&DebugToggleOf::target_); }

 protected:
  Target* target_ = nullptr;
};

class ToggleConsole final : public DebugToggleOf<console::Console> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
};

class ToggleStatsOverlay final : public DebugToggleOf<console::StatisticsOverlay> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
  /// Tells the overlay which listener the main camera hears through.
  void OnLate() override;
};

class ToggleMiscInfoDisplay final : public DebugToggleOf<MiscInfoDisplay> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
};

class ToggleSimGraph final : public DebugToggleOf<SimGraph> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
};

class ToggleSimStats final : public DebugToggleOf<SimStats> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
};

/// Full volume or none.
class ToggleAudio final : public DebugToggleOf<AudioManager> {
  void Toggle(bool on) override;
  bool IsTargetOn() const override;
};

}  // namespace tandemere::client
