#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/runner/Conversions.h"

namespace tandemere::runner {

/// What the client knows about one simulation asset beyond the rules: its icon, effects or timeline, say. Each is a
/// member of a JSON file below content/client-assets/, and names its "simulationAsset" by path.
class ClientAsset : public engine::DataAsset {
 public:
  static void Describe(engine::Fields<ClientAsset>& fields) {
    fields.Required("simulationAsset", &ClientAsset::asset_);
  }

  lockstep::AssetGuid Guid() const { return asset_.Id; }

 protected:
  const lockstep::AssetObject* SimulationAsset() const;

 private:
  lockstep::AssetRef<lockstep::AssetObject> asset_;
};

/// A client asset whose simulation asset is of class `Data`.
template <class Data>
class ClientAssetOf : public ClientAsset {
 public:
  const Data& Settings() const { return lockstep::RequireAsset(lockstep::AssetCast<Data>(SimulationAsset(), Guid())); }
};

/// The game's simulation assets, which all its sessions share, and the client assets that belong to them.
class SimAssets final : public engine::Module {
 public:
  explicit SimAssets(engine::Engine& engine) : content_(engine.Content()) {}

  /// Says which game this is; its assets are read from content/simulation/ when first needed. It must outlive the
  /// engine.
  void SetGame(const lockstep::GameDefinition& game) { game_ = &game; }
  const lockstep::AssetDatabase& Database();

  /// Null when the simulation asset has no client asset of that class.
  template <class T>
  std::shared_ptr<T> FindClientAsset(lockstep::AssetGuid guid) {
    return std::dynamic_pointer_cast<T>(Load(guid));
  }
  template <class T>
  std::shared_ptr<T> FindClientAsset(std::string_view simulation_path) {
    return FindClientAsset<T>(lockstep::AssetGuid::FromPath(simulation_path));
  }

 private:
  std::shared_ptr<ClientAsset> Load(lockstep::AssetGuid guid);
  void IndexClientAssets();

  engine::Assets& content_;
  const lockstep::GameDefinition* game_ = nullptr;
  std::unique_ptr<lockstep::AssetDatabase> database_;
  std::optional<std::unordered_map<int64_t, std::string>> client_asset_paths_;
};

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
