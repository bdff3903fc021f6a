#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/RuntimeConfig.h"
#include "simulation/model/RuntimePlayer.h"

namespace tandemere::sim {
namespace {

class TandemereGame final : public GameDefinition {
  void RegisterTypes(Schema& schema) const override {
    Physics3D::RegisterTypes(schema);
    HFSMManager::RegisterAssets(schema);
    RegisterComponents(schema);
    RegisterAssets(schema);
  }

  std::unique_ptr<lockstep::RuntimeConfig> CreateRuntimeConfig() const override {
    return std::make_unique<RuntimeConfig>();
  }

  std::unique_ptr<lockstep::RuntimePlayer> CreateRuntimePlayer() const override {
    return std::make_unique<RuntimePlayer>();
  }

  std::unique_ptr<lockstep::Frame> CreateFrame(FrameContext& context) const override {
    return std::make_unique<Frame>(context);
  }

  SystemList CreateSystems(const lockstep::RuntimeConfig& config,
                           const SimulationConfig& simulationConfig) const override {
    return SystemSetup::CreateSystems(static_cast<const RuntimeConfig&>(config), simulationConfig);
  }

  void AddCommands(CommandRegistry& commands, const lockstep::RuntimeConfig& config,
                   const SimulationConfig& simulationConfig) const override {
    DeterministicCommandSetup::AddCommandFactoriesUser(commands, static_cast<const RuntimeConfig&>(config),
                                                       simulationConfig);
  }
};

}  // namespace

const GameDefinition& Game() {
  static const TandemereGame game;
  return game;
}

}  // namespace tandemere::sim
