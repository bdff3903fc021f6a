/*
 * Registers the crash client, its setup, the log front end and the installer of the console crash
 * commands with one call.
 */
#include "client/Shell/Crash/CrashReportClientModified.h"
#include "client/Shell/Crash/CrashReportSetup.h"
#include "client/Shell/Crash/CrashUtility.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class CrashUtilityInstaller final : public Installer {
  // The commands exist only after a CrashUtility has been created, hence the eager binding.
  void InstallBindings(Container& container) override { container.Bind<CrashUtility>().Eager(); }
};

}  // namespace

void RegisterCrash(Engine& engine) {
  engine.Register<crash::CrashClient, CrashReportSetup, CrashReportClientModified, CrashUtilityInstaller>();
}

}  // namespace tandemere::client
