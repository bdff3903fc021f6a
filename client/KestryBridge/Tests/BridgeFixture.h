#pragma once

#include <gtest/gtest.h>

#include "client/KestryBridge/BridgeInstallers.h"
#include "platform/di/Binder.h"
#include "tests/client/RecordingHost.h"
#include "tests/support/LogCapture.h"

namespace tandemere::testing_support {

/// The bridge and its facades, connected to a recording host, with no engine around them.
class BridgeFixture : public ::testing::Test {
 protected:
  BridgeFixture() {
    container_.Bind<client::HostCommunicator>().FromInstance(&host_);
    client::KestryBridgeInstaller::Install(container_);
    client::NativeInstaller::Install(container_);
    client::AnalyticsSystemInstaller::Install(container_);
    container_.Build();
    container_.Initialize();
    bridge_ = &container_.Resolve<client::KestryBridgeSystem>();
  }

  /// Drains the bridge's queue and resumes waiting tasks.
  void Frame() {
    clocks_.BeginFrame();
    container_.Tick();
    scheduler_.Run(tasks::Phase::Update);
  }

  LogCapture log_;
  RecordingHost host_;
  core::ManualClock time_;
  core::Clocks clocks_{time_};
  tasks::Scheduler scheduler_{clocks_};
  di::Container container_;
  client::KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::testing_support
