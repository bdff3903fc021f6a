#pragma once

#include "client/Prelude.h"

namespace tandemere::console {
class ReadoutPanel;
}

namespace tandemere::client {

class RealtimeSessionManager;

/// The running game's figures: its frames, its re-simulation and its link.
class SimStats final : public Component {
 public:
  static void Describe(Fields<SimStats>& fields);

  bool IsShown() const;
  void Toggle();

 private:
  void OnLate() override;

  Handle<console::ReadoutPanel> panel_;
  RealtimeSessionManager* realtime_ = nullptr;
};

/// Graphs how long the simulation takes in each frame, views included, while its object is active.
class SimGraph final : public Component {
 public:
  /// Its frame hook is the last thing to run before the simulation.
  static constexpr int kOrder = -1;

  static void Describe(Fields<SimGraph>& fields);

  void Toggle() { Object().SetActive(!Object().IsSwitchedOn()); }

 private:
  void OnCreate() override { Object().SetActive(start_enabled_); }
  void OnEnable() override;
  void OnDisable() override { after_simulation_.Reset(); }
  void OnFrame() override { began_at_ = Time().Real().Now(); }
  void PlotFrame();

  bool start_enabled_ = false;
  Handle<console::ReadoutPanel> panel_;
  std::optional<double> began_at_;
  Subscription after_simulation_;
};

}  // namespace tandemere::client
