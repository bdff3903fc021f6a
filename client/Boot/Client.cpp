#include "client/Boot/Client.h"

#include "platform/console/Console.h"
#include "platform/core/Format.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {

/// Registers every feature, in the list in Features.cpp.
void RegisterFeatures(engine::Engine& engine);

void Compose(engine::Engine& engine, HostCommunicator& host, realtime::Network& network) {
  engine.Services().Bind<HostCommunicator>().FromInstance(&host);
  engine.Services().Bind<realtime::Network>().FromInstance(&network);
  console::RegisterConsole(engine);
  runner::RegisterRunner(engine);
  engine.Get<runner::SimAssets>().SetGame(sim::Game());
  RegisterFeatures(engine);
}

Client::Client(engine::EngineSettings settings, HostCommunicator& host) : engine_(std::move(settings)) {
  // An engine can run without a project, but the client would then be deaf to its host.
  if (!engine_.Content().Exists("project.json")) {
    throw core::ContentError(
        core::Format("The content folder \"{0}\" has no project.json.", engine_.Settings().ContentFolder));
  }
  Compose(engine_, host, network_);
  engine_.Boot();
}

}  // namespace tandemere::client
