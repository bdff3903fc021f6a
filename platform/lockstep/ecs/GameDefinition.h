#pragma once

#include <memory>

#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

class CommandRegistry;
class FrameContext;
class RuntimeConfig;
class RuntimePlayer;
class Schema;
class SimulationConfig;

/// Everything that the framework needs from a game. It has no state, and outlives the assets and simulations made
/// from it.
class GameDefinition {
 public:
  virtual ~GameDefinition() = default;

  /// Adds the components, globals and asset classes of the modules that the game uses, and then its own.
  virtual void RegisterTypes(Schema& schema) const = 0;
  virtual std::unique_ptr<RuntimeConfig> CreateRuntimeConfig() const = 0;
  virtual std::unique_ptr<RuntimePlayer> CreateRuntimePlayer() const = 0;
  virtual std::unique_ptr<Frame> CreateFrame(FrameContext& context) const = 0;
  /// The top-level systems in running order. `config` is of the game's own class, as it is below.
  virtual SystemList CreateSystems(const RuntimeConfig& config, const SimulationConfig& simulationConfig) const = 0;
  virtual void AddCommands(CommandRegistry& commands, const RuntimeConfig& config,
                           const SimulationConfig& simulationConfig) const = 0;
};

}  // namespace tandemere::lockstep
