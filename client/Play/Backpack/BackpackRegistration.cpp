/*
 * Makes the backpack feature known to the engine: its system, the assets that tie host equipment
 * to items, the systems behind the items and their effects, and the installers. RegisterBackpack
 * has to run before a scene or an asset that uses these types is loaded.
 */
#include "client/Play/Backpack/BackpackAssets.h"
#include "client/Play/Backpack/BackpackSystem.h"
#include "client/Play/Backpack/ItemDisplays.h"
#include "client/Play/Backpack/ItemEffects.h"
#include "client/Shell/Utility/TemplateInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class BackpackInstaller final : public Installer {
 public:
  static void Describe(Fields<BackpackInstaller>& fields) {
    fields.Required("template", &BackpackInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    // The system comes from a template because its list of item assets is authored there. It is
    // created eagerly, since it works through subscriptions and nothing has to ask for it first.
    container.Bind<BackpackSystem>().From(FromTemplate{template_}).WithInterfaces().Eager();
  }

  TemplateRef template_;
};

class RPSVFXInstaller final : public TemplateInstaller<RPSVFXSystem> {};
class CoinVFXInstaller final : public TemplateInstaller<CoinVFXSystem> {};
class DiceVFXInstaller final : public TemplateInstaller<DiceVFXSystem> {};
class BeachBallVFXInstaller final : public TemplateInstaller<BeachBallVFXSystem> {};

}  // namespace

void RegisterBackpack(Engine& engine) {
  engine.Register<BackpackInstaller, BackpackSystem, BackpackItemDataAsset, EquipmentID, KickTargetDataAsset>();
  engine.Register<RPSSystem, CoinSystem, DiceRollSystem>();
  engine.Register<RPSVFXInstaller, CoinVFXInstaller, DiceVFXInstaller, BeachBallVFXInstaller>();
  engine.Register<RPSVFXSystem, CoinVFXSystem, DiceVFXSystem, BeachBallVFXSystem>();
}

}  // namespace tandemere::client
