/*
 * Binds the position system eagerly, so that it listens for the host's requests without another
 * component having to inject it first.
 */
#include "client/Space/PointOfInterest/Runtime/PointOfInterestSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class PointOfInterestInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<PointOfInterestSystem>().Eager(); }
};

}  // namespace

void RegisterPointOfInterest(Engine& engine) { engine.Register<PointOfInterestInstaller>(); }

}  // namespace tandemere::client
