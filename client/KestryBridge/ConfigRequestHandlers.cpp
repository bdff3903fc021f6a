/*
 * Answers the host's two configuration requests. Initialize subscribes a member function to one
 * message type on the bridge; from then on an incoming request is raised as a signal and answered
 * under the id it came with.
 */
#include "client/KestryBridge/ConfigRequestHandlers.h"

#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::client {

void EngineConfigRequestHandler::Initialize() {
  // The subscription is kept in a member because Dispose ends it by resetting that member.
  subscription_ = bridge_->SubscribeToTask(this, &EngineConfigRequestHandler::OnSetEngineConfigRequestReceived);
}

void EngineConfigRequestHandler::OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request,
                                                                  const RequestId& id) {
  OnEngineConfigRequest.Raise(request);
  // A default-constructed response is enough, as there is no data to return; the id tells the host
  // which request it belongs to.
  bridge_->SendResponseToNative(FBSetEngineConfigResponse{}, id);
}

void SimAppConfigRequestHandler::Initialize() {
  subscription_ = bridge_->SubscribeToTask(this, &SimAppConfigRequestHandler::OnSetSimAppConfigRequestReceived);
}

void SimAppConfigRequestHandler::OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& request,
                                                                  const RequestId& id) {
  OnSetSimAppConfigRequest.Raise(request);
  bridge_->SendResponseToNative(FBSetSimAppConfigResponse{}, id);
}

}  // namespace tandemere::client
