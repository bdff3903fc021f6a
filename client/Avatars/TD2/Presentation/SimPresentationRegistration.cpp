/*
 * Registers SimPresentationSystem with an engine, paired with an installer that takes all its
 * behaviour from SceneComponentInstaller.
 */
#include "client/Avatars/TD2/Presentation/SimPresentationSystem.h"
#include "client/Session/SceneComponentInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class SimPresentationSystemInstaller final : public SceneComponentInstaller<SimPresentationSystem> {};

}  // namespace

void RegisterSimPresentation(Engine& engine) {
  engine.Register<SimPresentationSystem, SimPresentationSystemInstaller>();
}

}  // namespace tandemere::client
