/*
 * Registers the flag asset, the flags system and an installer with the engine. The installer binds
 * the system under its interfaces and has it made from an authored template, eagerly rather than
 * on first use.
 */
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class FeatureFlagsInstaller final : public Installer {
 public:
  static void Describe(Fields<FeatureFlagsInstaller>& fields) {
    fields.Required("featureFlagsSystem", &FeatureFlagsInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<FeatureFlagsSystem>().WithInterfaces().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

}  // namespace

void RegisterFeatureFlags(Engine& engine) { engine.Register<FeatureFlag, FeatureFlagsInstaller, FeatureFlagsSystem>(); }

}  // namespace tandemere::client
