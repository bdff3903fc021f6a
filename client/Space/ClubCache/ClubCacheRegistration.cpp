/*
 * Registers the club customization feature with the engine: an installer that binds ClubCache
 * eagerly, so that it exists before its first use, and the controller that displays its contents.
 */
#include "client/Space/ClubCache/ClubCache.h"
#include "client/Space/ClubCache/ClubCustomizationController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class ClubCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<ClubCache>().Eager(); }
};

}  // namespace

void RegisterClubCache(Engine& engine) { engine.Register<ClubCacheInstaller, ClubCustomizationController>(); }

}  // namespace tandemere::client
