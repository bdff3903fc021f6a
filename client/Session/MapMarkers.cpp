/*
 * Resolves the grid of a map's scene from an asset reference that is either authored or taken from
 * the scene's MapData.
 */
#include "client/Session/MapMarkers.h"

#include "platform/engine/scene/Scene.h"
#include "platform/runner/MapData.h"
#include "simulation/model/assets/EnvironmentExtraData.h"

namespace tandemere::client {

void MapGrid::Describe(Fields<MapGrid>& fields) {
  fields.Authored("environmentExtraDataAsset", &MapGrid::environment_extra_data_asset_);
  fields.Injected(&MapGrid::assets_);
}

void MapGrid::OnCreate() {
  const runner::MapData* map = Object().GetScene().FindComponent<runner::MapData>();
  // Fills in only a missing reference; with no MapData either, the grid stays invalid.
  if (!IsValid() && map) environment_extra_data_asset_.Id = map->Settings().UserAsset.Id;
}

const sim::Grid& MapGrid::Grid() const { return assets_->Database().Get(environment_extra_data_asset_).Grid; }

}  // namespace tandemere::client
