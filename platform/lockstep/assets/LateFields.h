#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>

#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::lockstep {

class EntityPrototype;
class Frame;

/// What a component prototype knows about the entity that it is helping to build.
struct PrototypeMaterializationContext {
  EntityRef Entity;
  const EntityPrototype& Prototype;
  int ComponentTypeId;
  /// The entity for each map entity id, from 1; empty except while the map is being created.
  std::span<const EntityRef> MapEntities;

  /// None for an id of 0 or below; none and an error line for one that the map doesn't have.
  EntityRef FindMapEntity(int id) const;
};

/// The authored fields of a record that get their value only in a frame: links to map entities, and collections.
class LateFields {
 public:
  using Filler = std::function<void(Frame& frame, const PrototypeMaterializationContext& context, void* field)>;

  /// `offset` counts bytes from the start of the record. It replaces what a base prototype said about that field.
  void Set(size_t offset, Filler filler) { fillers_[offset] = std::move(filler); }
  void Fill(Frame& frame, const PrototypeMaterializationContext& context, void* record) const;

 private:
  std::map<size_t, Filler> fillers_;
};

}  // namespace tandemere::lockstep
