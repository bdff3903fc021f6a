#pragma once

#include "platform/lockstep/assets/Map.h"
#include "platform/runner/SimAssets.h"

namespace tandemere::runner {

/// Says which of the simulation's maps a scene shows.
class MapData final : public engine::Component {
 public:
  static void Describe(engine::Fields<MapData>& fields) {
    fields.Required("map", &MapData::Asset);
    fields.Injected(&MapData::assets_);
  }

  const lockstep::Map& Settings() const { return assets_->Database().Get(Asset); }

  lockstep::AssetRef<lockstep::Map> Asset;

 private:
  SimAssets* assets_ = nullptr;
};

}  // namespace tandemere::runner
