/*
 * Registers the debug components and installers with the engine, and binds the overlay's parts
 * from authored templates. TD_DEBUG_TOOLS fixes one constant at compile time, and both halves
 * follow it: when it is false, DebugInstaller binds nothing and RegisterDebug leaves out the
 * tools' component types. The two installers are registered either way, so the graphics console
 * commands don't depend on the constant.
 */
#include "client/Shell/Debug/DebugActions.h"
#include "client/Shell/Debug/DebugToggles.h"
#include "client/Shell/Debug/DebugUIRoot.h"
#include "client/Shell/Debug/DebugValues.h"
#include "client/Shell/Debug/GraphicsDebuggingCommands.h"
#include "client/Shell/Debug/MiscInfoDisplay.h"
#include "client/Shell/Debug/SimPanels.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/StatisticsOverlay.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

#ifdef TD_DEBUG_TOOLS
constexpr bool kHasDebugTools = true;
#else
constexpr bool kHasDebugTools = false;
#endif

/// Makes the debug overlay and the console's window, in builds that have the developer tools.
class DebugInstaller final : public Installer {
 public:
  // Doesn't look at kHasDebugTools, so the templates are required fields even where
  // InstallBindings goes on to ignore them.
  static void Describe(Fields<DebugInstaller>& fields) {
    fields.Required("debugUIRoot", &DebugInstaller::debug_ui_root_);
    fields.Required("statsOverlay", &DebugInstaller::stats_overlay_);
    fields.Required("miscInfoDisplay", &DebugInstaller::misc_info_display_);
    fields.Required("simStats", &DebugInstaller::sim_stats_);
    fields.Required("simGraph", &DebugInstaller::sim_graph_);
    fields.Required("debugConsole", &DebugInstaller::debug_console_);
  }

 private:
  void InstallBindings(Container& container) override {
    if (!kHasDebugTools) return;
    // Run on the statistics overlay and the misc info display once they are made, so both start
    // out switched off; the other panels keep the state their template gives them.
    const auto hide = [](Component& panel) { panel.Object().SetActive(false); };
    container.Bind<DebugUIRoot>().From(FromTemplate{debug_ui_root_}).Eager();
    container.Bind<console::StatisticsOverlay>().From(FromTemplate{stats_overlay_}).OnInstantiated(hide).Eager();
    container.Bind<MiscInfoDisplay>().From(FromTemplate{misc_info_display_}).OnInstantiated(hide).Eager();
    container.Bind<SimStats>().From(FromTemplate{sim_stats_}).Eager();
    container.Bind<SimGraph>().From(FromTemplate{sim_graph_}).Eager();
    container.Bind<console::ConsoleWindow>().From(FromTemplate{debug_console_}).Eager();
  }

  TemplateRef debug_ui_root_;
  TemplateRef stats_overlay_;
  TemplateRef misc_info_display_;
  TemplateRef sim_stats_;
  TemplateRef sim_graph_;
  TemplateRef debug_console_;
};

class GraphicsCommandsInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<GraphicsDebuggingCommands>().WithInterfaces(); }
};

}  // namespace

void RegisterDebug(Engine& engine) {
  engine.Register<DebugInstaller, GraphicsCommandsInstaller>();
  // The function isn't a template, so the compiler checks this block even when it's discarded, and
  // the names in it must stay valid in both builds.
  if constexpr (kHasDebugTools) {
    engine.Register<DebugUIRoot, DebugSafeArea, FitToDebugFreeSpace, ToggleDebugUI, ConsoleFiveFingerOpen>();
    engine.Register<MiscInfoDisplay, SimStats, SimGraph>();
    engine.Register<ToggleConsole, ToggleStatsOverlay, ToggleMiscInfoDisplay, ToggleSimGraph, ToggleSimStats>();
    engine.Register<ToggleAudio, ToggleFPS, AudioVolumeChange, AudioVolumeCurrent, CamDistanceChange>();
    engine.Register<SpawnTuvlets, DeleteTuvlets, NukeIt>();
  }
}

}  // namespace tandemere::client
