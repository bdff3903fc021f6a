/*
 * Wraps an event name and its properties in one message and sends it without waiting for an
 * answer.
 */
#include "client/KestryBridge/AnalyticsSystem.h"

#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {

void AnalyticsSystem::Send(std::string event_name, AnalyticProperties properties) {
  bridge_->SendRequestToNative(FBRequestAnalyticEvent(std::move(event_name), std::move(properties)));
}

}  // namespace tandemere::client
