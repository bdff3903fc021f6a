#pragma once

#include <string>

#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"
#include "platform/di/Container.h"

namespace tandemere::client {

class KestryBridgeSystem;

/// Reports named events to the host, which owns analytics.
///
///     analytics_->Send("joinedRoom", {{"duration", 0.4f}, {"result", "OK"}, {"retriesJoin", 0}});
class AnalyticsSystem {
 public:
  static void Describe(di::Dependencies<AnalyticsSystem>& needs) { needs.Injected(&AnalyticsSystem::bridge_); }

  void Send(std::string event_name, AnalyticProperties properties = {});

 private:
  KestryBridgeSystem* bridge_ = nullptr;
};

}  // namespace tandemere::client
