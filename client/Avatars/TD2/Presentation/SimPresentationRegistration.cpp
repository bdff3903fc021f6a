#include "client/Avatars/TD2/Presentation/Runtime/SimPresentationSystem.h"
#include "client/Shell/Net/Sim/Runtime/SceneComponentInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class SimPresentationSystemInstaller final : public SceneComponentInstaller<SimPresentationSystem> {};

}  // namespace

void RegisterSimPresentation(Engine& engine) {
  engine.Register<SimPresentationSystem, SimPresentationSystemInstaller>();
}

}  // namespace tandemere::client
