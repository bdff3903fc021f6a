#pragma once

#include "platform/core/Subscription.h"
#include "platform/di/Container.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::engine {
class Preferences;
}

namespace tandemere::client {

/// The `logging.*` console commands. Verbose logging, once enabled, stays on for later runs on the device.
class LogSystemCommands final : public di::IInitializable, public di::IDisposable {
 public:
  static void Describe(di::Dependencies<LogSystemCommands>& needs) {
    needs.Injected(&LogSystemCommands::console_);
    needs.Injected(&LogSystemCommands::preferences_);
  }

  void Initialize() override;
  void Dispose() override { commands_.Reset(); }

 private:
  void EnableVerboseLogging();
  void DisableVerboseLogging();
  static void TestError();
  static void TestError2();
  static void TestException();

  console::Console* console_ = nullptr;
  engine::Preferences* preferences_ = nullptr;
  core::Subscriptions commands_;
};

}  // namespace tandemere::client
