#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "simulation/model/RuntimeConfig.h"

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

}  // namespace tandemere::client
