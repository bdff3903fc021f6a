#include "client/Boot/Debug/DebugUIRoot.h"

#include "client/Boot/Debug/DebugActions.h"
#include "client/Boot/Debug/DebugToggles.h"
#include "client/Boot/Debug/DebugValues.h"
#include "client/Boot/Debug/MiscInfoDisplay.h"
#include "client/Boot/Debug/SimPanels.h"
#include "client/Prelude.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "platform/console/ToolPanel.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/ui/UiRect.h"

namespace tandemere::client {

/// The `gfx.*` console commands.
class GraphicsDebuggingCommands final : public IInitializable, public IDisposable {
 public:
  static void Describe(Dependencies<GraphicsDebuggingCommands>& needs) {
    needs.Injected(&GraphicsDebuggingCommands::engine_);
  }

  void Initialize() override;
  void Dispose() override { commands_.Reset(); }

 private:
  void SetApplicationFramerate(int new_framerate);
  void SetQualityLevel(int level);

  Engine* engine_ = nullptr;
  Subscriptions commands_;
};

void GraphicsDebuggingCommands::Initialize() {
  auto& console = engine_->Get<console::Console>();
  auto* render = &engine_->Get<RenderSystem>();
  commands_ += console.Add("gfx.fps framerate", "Set Application target framerate value.", this,
                           &GraphicsDebuggingCommands::SetApplicationFramerate);
  commands_ += console.AddProperty(
      "gfx.quality level",
      "Gets or sets the quality level. Valid values are 0 (hideous), 1 (terrible) and 2 (amazing).",
      [render] { return render->QualityLevel(); }, [this](int level) { SetQualityLevel(level); });
  commands_ += console.AddProperty(
      "gfx.render-interval frames",
      "Gets or sets the On Demand Rendering interval. Valid values are 0 or 1 to match target framerate and > 1 to "
      "achieve TargetFrameRate / RenderFrameInterval.",
      [render] { return render->RenderInterval; }, [render](int frames) { render->RenderInterval = frames; });
}

void GraphicsDebuggingCommands::SetApplicationFramerate(int new_framerate) {
  if (new_framerate > 0) engine_->TargetFrameRate = new_framerate;
}

void GraphicsDebuggingCommands::SetQualityLevel(int level) {
  if (level < 0 || level > QualitySettings::kHighestLevel) {
    throw console::UsageError(Format("There is no quality level {0}", level));
  }
  engine_->Get<RenderSystem>().SetQualityLevel(level);
}

namespace {

constexpr int kConsoleFingers = 5;
constexpr double kConsoleHoldSeconds = 1;

}  // namespace

void DebugSafeArea::Describe(Fields<DebugSafeArea>& fields) {
  fields.Authored("pointsBottom", &DebugSafeArea::points_bottom_);
  fields.Authored("pointsTop", &DebugSafeArea::points_top_);
  fields.Authored("pointScale", &DebugSafeArea::point_scale_);
}

void DebugSafeArea::OnCreate() {
  const Screen& screen = GetEngine().Get<Screen>();
  const float pixels_per_point = point_scale_ * screen.Dpi / STANDARD_PPI;
  const Vec2 min = screen.SafeArea().Min() + Vec2(0, points_bottom_ * pixels_per_point);
  const Vec2 max = screen.SafeArea().Max() - Vec2(0, points_top_ * pixels_per_point);
  UiRect::Of(Object()).SetAnchors(min / screen.Size(), max / screen.Size());
}

void FitToDebugFreeSpace::OnCreate() {
  Object().SetParent(root_->FreeSpace, KeepPose::Local);
  Object().SetLocalScale(kOne);
  UiRect::Of(Object()).FillParent();
}

void ToggleDebugUI::Describe(Fields<ToggleDebugUI>& fields) {
  fields.Authored("touchTime", &ToggleDebugUI::touch_time_);
  fields.Injected(&ToggleDebugUI::root_);
}

void ToggleDebugUI::ListMethods(Methods& methods) {
  methods.Add("StartTimer", this, &ToggleDebugUI::StartTimer);
  methods.Add("StopTimer", this, &ToggleDebugUI::StopTimer);
}

void ToggleDebugUI::OnFrame() {
  if (!time_held_) return;
  *time_held_ += DeltaTime();
  if (*time_held_ <= touch_time_) return;
  root_->Object().SetActive(!root_->Object().IsSwitchedOn());
  StopTimer();
}

void ConsoleFiveFingerOpen::Describe(Fields<ConsoleFiveFingerOpen>& fields) {
  fields.Injected(&ConsoleFiveFingerOpen::input_);
  fields.Injected(&ConsoleFiveFingerOpen::console_);
}

void ConsoleFiveFingerOpen::OnFrame() {
  if (input_->TouchCount() < kConsoleFingers) {
    Stop(wait_);
  } else if (!IsRunning(wait_)) {
    wait_ = Start(FlipAfterWait());
  }
}

Task<> ConsoleFiveFingerOpen::FlipAfterWait() {
  co_await Delay(kConsoleHoldSeconds);
  console_->SetVisible(!console_->IsVisible());
}

namespace {

#ifdef TD_DEBUG_TOOLS
constexpr bool kHasDebugTools = true;
#else
constexpr bool kHasDebugTools = false;
#endif

/// Makes the debug overlay and the console's window, in builds that have the developer tools.
class DebugInstaller final : public Installer {
 public:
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
  if constexpr (kHasDebugTools) {
    engine.Register<DebugUIRoot, DebugSafeArea, FitToDebugFreeSpace, ToggleDebugUI, ConsoleFiveFingerOpen>();
    engine.Register<MiscInfoDisplay, SimStats, SimGraph>();
    engine.Register<ToggleConsole, ToggleStatsOverlay, ToggleMiscInfoDisplay, ToggleSimGraph, ToggleSimStats>();
    engine.Register<ToggleAudio, ToggleFPS, AudioVolumeChange, AudioVolumeCurrent, CamDistanceChange>();
    engine.Register<SpawnTuvlets, DeleteTuvlets, NukeIt>();
  }
}

}  // namespace tandemere::client
