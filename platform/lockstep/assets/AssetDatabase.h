#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Node.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

class EntityPrototype;
class GameDefinition;
class Schema;

/// One JSON document of assets.
struct AssetFile {
  /// Below the content folder and without ".json"; the path of its asset, or the stem of its assets' paths.
  std::string Path;
  core::Node Root;
};

/// All the data assets of a game, loaded and checked at once and immutable from then on, so any number of simulations
/// can share them. Bad content throws `ContentError`, naming the file and the field.
class AssetDatabase {
 public:
  AssetDatabase(const GameDefinition& game, std::span<const AssetFile> files);
  /// From every ".json" file below `folder`.
  AssetDatabase(const GameDefinition& game, const std::string& folder);
  ~AssetDatabase();

  static std::vector<AssetFile> ReadFolder(const std::string& folder);

  const GameDefinition& Game() const { return game_; }
  const lockstep::Schema& Schema() const { return *schema_; }
  std::span<const std::unique_ptr<AssetObject>> All() const { return assets_; }

  /// Null, and no log line, when there is none.
  const AssetObject* LookUp(AssetGuid guid) const;
  /// Null for none; null and an error line for an asset that is missing or of another class.
  template <class T>
  const T* Find(AssetRef<T> ref) const {
    return AssetCast<T>(LookUp(ref.Id), ref.Id);
  }
  template <class T>
  const T* Find(std::string_view path) const {
    return AssetCast<T>(LookUp(AssetGuid::FromPath(path)), path);
  }
  /// Throws where `Find` gives null.
  template <class T>
  const T& Get(AssetRef<T> ref) const {
    return RequireAsset(Find(ref));
  }
  template <class T>
  const T& Get(std::string_view path) const {
    return RequireAsset(Find<T>(path));
  }

 private:
  friend class AssetLoader;

  const GameDefinition& game_;
  std::unique_ptr<lockstep::Schema> schema_;
  /// Open addressing over the guids, which are hashes already: systems look assets up many times in every tick.
  struct Slot {
    int64_t Guid = 0;
    const AssetObject* Asset = nullptr;
  };
  /// False if the guid is taken.
  bool Index(AssetGuid guid, const AssetObject* asset);

  std::vector<std::unique_ptr<AssetObject>> assets_;
  /// A power of two in size, never more than half full; empty slots have no asset.
  std::vector<Slot> by_guid_ = std::vector<Slot>(64);
  size_t indexed_ = 0;
};

/// An asset to which other parts of the framework attach data of their own, as assets of their own classes.
class ModularAsset : public AssetObject {
 public:
  std::vector<AssetRef<AssetObject>> Modules;

  /// The first module of class `T`, or null.
  template <class T>
  const T* Module() const {
    for (const AssetObject* module : modules_) {
      if (const auto* found = dynamic_cast<const T*>(module)) return found;
    }
    return nullptr;
  }

  void Loaded(const AssetDatabase& assets) override {
    for (const AssetRef<AssetObject> module : Modules) modules_.push_back(&assets.Get(module));
  }

 private:
  std::vector<const AssetObject*> modules_;
};

/// The place in which a session plays. Its modules hold such things as its static colliders.
class Map final : public ModularAsset {
 public:
  /// The scene that shows it.
  std::string Scene;
  /// In units: a sphere of this radius around the origin holds everything in it.
  int WorldSize = 256;
  /// The game's own data about the map.
  AssetRef<AssetObject> UserAsset;
  /// What the initial frame starts with. An entity's map entity id is its position here plus 1.
  std::vector<AssetRef<EntityPrototype>> Entities;
  TD_RECORD(Map, Scene, WorldSize, UserAsset, Entities, Modules)

  /// The id of the first entity made from the prototype at `path`, such as "Maps/Plaza#Portal", or 0.
  int FindEntityId(std::string_view path) const;

  void Loaded(const AssetDatabase& assets) override;
};

/// Marks an entity that came with the map, so that the scene can find it.
struct MapEntity {
  int32_t ID = 0;
  TD_RECORD(MapEntity, ID)
};

/// The settings that every device of a session shares. Its modules hold such things as the physics settings.
class SimulationConfig final : public ModularAsset {
 public:
  /// How many entities a frame can hold at once. Room that is never used costs only address space.
  int EntityCapacity = 4096;
  /// The names of the layers; a layer's number is its position here.
  std::vector<std::string> Layers = {"Default"};
  TD_RECORD(SimulationConfig, EntityCapacity, Layers, Modules)

  /// Both throw for a name that isn't listed.
  int GetLayerIndex(std::string_view name) const;
  LayerMask GetLayerMask(std::initializer_list<std::string_view> names) const;

  void Loaded(const AssetDatabase& assets) override;
};

/// For checking content at load. A session chooses its map and its configuration apart, so any configuration's layers
/// will do.
bool IsKnownLayer(const AssetDatabase& assets, std::string_view name);

/// Names the object template that shows an entity. The simulation only carries it.
class View final : public AssetObject {
 public:
  std::string Template;
  TD_RECORD(View, Template)
};

/// The client shows this entity with the view's template.
struct ViewRef {
  AssetRef<View> Value;
  TD_RECORD(ViewRef, Value)
};

}  // namespace tandemere::lockstep
