#pragma once

#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

/// Binds the bridge and the two configuration handlers. The container must also know a `HostCommunicator`.
class KestryBridgeInstaller final : public engine::Installer {
 public:
  static void Install(di::Container& container);
  void InstallBindings(di::Container& container) override { Install(container); }
};

/// Binds the facades over the host's gallery, permissions, share sheet and experiments.
class NativeInstaller final : public engine::Installer {
 public:
  static void Install(di::Container& container);
  void InstallBindings(di::Container& container) override { Install(container); }
};

/// Binds `AnalyticsSystem`.
class AnalyticsSystemInstaller final : public engine::Installer {
 public:
  static void Install(di::Container& container);
  void InstallBindings(di::Container& container) override { Install(container); }
};

}  // namespace tandemere::client
