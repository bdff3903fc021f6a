/*
 * Feeds two debug panels: one shows the running game's figures as text, the other plots how long
 * the simulation took. The text is refreshed in OnLate while its panel is switched on. The graph
 * works in pairs: OnFrame stores a start time before the simulation, and PlotFrame, hooked to the
 * simulation stage, uses it up.
 */
#include "client/Boot/Debug/SimPanels.h"

#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/ToolPanel.h"
#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/session/Session.h"
#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::client {
namespace {

constexpr float kGraphMilliseconds = 4;

std::string Figures(const lockstep::SimGame& game, realtime::Time round_trip) {
  const int verified = game.Frames().Verified->Number;
  // With verified frame 100 and predicted frame 104 the second line reads "Predicted ahead: 4",
  // with ", stalling" added while the session stalls.
  return Format("Verified frame: {0}\nPredicted ahead: {1}{2}\nRe-simulated: {3}\nRound trip: {4} ms", verified,
                game.Frames().Predicted->Number - verified, game.Session().IsStalling() ? ", stalling" : "",
                game.Session().ResimulatedTicks(), std::chrono::round<std::chrono::milliseconds>(round_trip).count());
}

}  // namespace

void SimStats::Describe(Fields<SimStats>& fields) {
  fields.Required("panel", &SimStats::panel_);
  fields.Injected(&SimStats::realtime_);
}

bool SimStats::IsShown() const { return panel_->Object().IsSwitchedOn(); }

void SimStats::Toggle() { panel_->Object().SetActive(!IsShown()); }

void SimStats::OnLate() {
  if (!IsShown()) return;
  const lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame(true);
  panel_->Text = game ? Figures(*game, realtime_->Client().Clock().RoundTrip()) : "No game is running.";
}

void SimGraph::Describe(Fields<SimGraph>& fields) {
  fields.Authored("startEnabled", &SimGraph::start_enabled_);
  fields.Required("panel", &SimGraph::panel_);
}

void SimGraph::OnEnable() {
  after_simulation_ = GetEngine().At(Stage::Simulation, [this] { PlotFrame(); });
}

void SimGraph::PlotFrame() {
  // Taking the start time out leaves it empty, so a start is plotted at most once, and a call
  // without an OnFrame before it plots nothing.
  const std::optional<double> began_at = std::exchange(began_at_, std::nullopt);
  if (!began_at) return;
  // The times are subtracted as doubles and only the small difference is narrowed to float, which
  // keeps its precision; 0.0025 s plots as 2.5.
  panel_->Plot("Simulation, ms", static_cast<float>(Time().Real().Now() - *began_at) * 1000, kGraphMilliseconds);
}

}  // namespace tandemere::client
