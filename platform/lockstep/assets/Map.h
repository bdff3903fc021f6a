#pragma once

#include <string>
#include <vector>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

class EntityPrototype;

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

}  // namespace tandemere::lockstep
