#pragma once

#include "client/Shell/Logging/LogSystem.Commands.h"
#include "client/Shell/Logging/LogSystem.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

/// Binds the log system, which forwards to the host from before any service is initialised, and its commands.
class LogSystemInstaller final : public engine::Installer {
 public:
  static void Install(di::Container& container) {
    container.Bind<LogSystem>().Eager().OnInstantiated(&LogSystem::StartForwarding);
    container.Bind<LogSystemCommands>().WithInterfaces().Eager();
  }

  void InstallBindings(di::Container& container) override { Install(container); }
};

}  // namespace tandemere::client
