#pragma once

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::client {

/// Makes the platform layers and every feature known to an engine, and connects it to its host and its network, which
/// must outlive it. Boot it afterwards.
void Compose(engine::Engine& engine, HostCommunicator& host, realtime::Network& network);

/// The whole client, booted and waiting for its host's configuration. It belongs to the thread that makes it.
class Client {
 public:
  /// `host` must outlive the client. Throws when the content is bad or there is no display to be had.
  Client(engine::EngineSettings settings, HostCommunicator& host);

  engine::Engine& GetEngine() { return engine_; }

 private:
  realtime::UdpNetwork network_;
  engine::Engine engine_;
};

}  // namespace tandemere::client
