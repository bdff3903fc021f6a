#include "client/KestryBridge/Runtime/AnalyticsSystem.h"

#include "client/KestryBridge/Runtime/KestryBridgeSystem.h"

namespace tandemere::client {

void AnalyticsSystem::Send(std::string event_name, AnalyticProperties properties) {
  bridge_->SendRequestToNative(FBRequestAnalyticEvent(std::move(event_name), std::move(properties)));
}

}  // namespace tandemere::client
