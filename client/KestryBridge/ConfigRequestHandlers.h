#pragma once

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Signal.h"
#include "platform/di/Container.h"

// The two steps of the handshake. Each passes the request to its listeners and then answers `OK`; a listener that
// throws turns the answer into an error response. Neither checks nor keeps the configuration.
namespace tandemere::client {

class KestryBridgeSystem;

/// Receives the build type.
class EngineConfigRequestHandler final : public di::IInitializable, public di::IDisposable {
 public:
  core::Signal<const FBSetEngineConfigRequest&> OnEngineConfigRequest;

  static void Describe(di::Dependencies<EngineConfigRequestHandler>& needs) {
    needs.Injected(&EngineConfigRequestHandler::bridge_);
  }
  void Initialize() override;
  void Dispose() override { subscription_.Reset(); }

 private:
  void OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request, const RequestId& id);

  KestryBridgeSystem* bridge_ = nullptr;
  core::Subscription subscription_;
};

/// Receives the realtime application to connect to.
class SimAppConfigRequestHandler final : public di::IInitializable, public di::IDisposable {
 public:
  core::Signal<const FBSetSimAppConfigRequest&> OnSetSimAppConfigRequest;

  static void Describe(di::Dependencies<SimAppConfigRequestHandler>& needs) {
    needs.Injected(&SimAppConfigRequestHandler::bridge_);
  }
  void Initialize() override;
  void Dispose() override { subscription_.Reset(); }

 private:
  void OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& request, const RequestId& id);

  KestryBridgeSystem* bridge_ = nullptr;
  core::Subscription subscription_;
};

}  // namespace tandemere::client
