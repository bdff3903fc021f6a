#pragma once

#include "client/Prelude.h"
#include "platform/lockstep/assets/AssetRef.h"

namespace tandemere::runner {
class SimAssets;
}

namespace tandemere::sim {
class EnvironmentExtraData;
struct Grid;
}  // namespace tandemere::sim

namespace tandemere::client {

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
