#pragma once

#include <map>
#include <memory>
#include <span>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::core {
class Node;
}

namespace tandemere::lockstep {

class AssetLoader;
class ComponentPrototype;
class Frame;

/// The components that an entity starts with. In content: `"Components": {"Transform3D": {...}, ...}`; over a base,
/// each entry overrides single fields, and null takes the component away.
class EntityPrototype final : public AssetObject {
 public:
  void Load(const core::Node& node, AssetLoader& loader);

  bool Has(int component_type_id) const { return components_.contains(component_type_id); }

  /// Sets the components on `entity`, in the order of their type ids.
  void Materialize(Frame& frame, EntityRef entity, std::span<const EntityRef> mapEntities = {}) const;

 private:
  /// By component type id; shared with the prototypes that are based on this one.
  std::map<int, std::shared_ptr<const ComponentPrototype>> components_;
};

}  // namespace tandemere::lockstep
