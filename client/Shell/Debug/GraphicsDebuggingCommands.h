/*
 * Ties a set of console commands to the lifetime of one object: Initialize, which needs the
 * injected engine, adds them to commands_, and Dispose resets that set.
 */
#pragma once

#include "client/Prelude.h"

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

}  // namespace tandemere::client
