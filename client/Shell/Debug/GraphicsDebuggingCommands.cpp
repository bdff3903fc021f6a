/*
 * Adds console commands for the target frame rate, the quality level and the render interval, and
 * applies what is typed to the engine or its render system. Initialize collects the registrations
 * in commands_, which is reset on disposal; some handlers use this object, so they mustn't outlive
 * it.
 */
#include "client/Shell/Debug/GraphicsDebuggingCommands.h"

#include "platform/console/Console.h"
#include "platform/engine/render/RenderSystem.h"

namespace tandemere::client {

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
  // Zero and negative rates are dropped without a message, and the old rate stays.
  if (new_framerate > 0) engine_->TargetFrameRate = new_framerate;
}

void GraphicsDebuggingCommands::SetQualityLevel(int level) {
  // Checked before the render system is touched, so a refused level, such as -1, changes nothing.
  if (level < 0 || level > QualitySettings::kHighestLevel) {
    throw console::UsageError(Format("There is no quality level {0}", level));
  }
  engine_->Get<RenderSystem>().SetQualityLevel(level);
}

}  // namespace tandemere::client
