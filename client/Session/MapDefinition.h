#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/Installer.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::runner {
class SimAssets;
}

namespace tandemere::sim {
class EnvironmentExtraData;
struct Grid;
}  // namespace tandemere::sim

namespace tandemere::client {

/// A map that can be joined. The root container holds them all: inject a `std::vector<MapDefinition*>`.
struct MapDefinition {
  static void Describe(Fields<MapDefinition>& fields);

  /// The scene that the map's simulation asset names.
  std::string SceneName;
  /// The id by which the host asks for the map.
  std::string UUID;
  sim::RuntimeConfig RuntimeConfig;
};

/// Every map that the client knows. Their ids differ, and so do their pairs of scene and game mode.
class MapSet final : public DataAsset {
 public:
  static void Describe(Fields<MapSet>& fields) { fields.Required("mapDefinitions", &MapSet::MapDefinitions); }

  std::vector<MapDefinition> MapDefinitions;

 private:
  void OnLoaded(const Node& json) override;
};

/// Marks what a map's camera looks at until the local player has appeared.
class MapEntryPoint final : public Component {};

/// Gives a map's scene the grid of places where players may stand.
class MapGrid final : public Component {
 public:
  static void Describe(Fields<MapGrid>& fields);

  bool IsValid() const { return environment_extra_data_asset_.Id.IsValid(); }
  /// Throws unless it is valid.
  const sim::Grid& Grid() const;

 private:
  void OnCreate() override;

  /// By default that of the map which the scene's MapData names.
  lockstep::AssetRef<sim::EnvironmentExtraData> environment_extra_data_asset_;
  runner::SimAssets* assets_ = nullptr;
};

}  // namespace tandemere::client
