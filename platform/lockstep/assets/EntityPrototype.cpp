/*
 * Builds a set of component prototypes from content and later applies it to entities. Loading may
 * start from components that a base already supplied, so each entry either adds, replaces or
 * removes one by type id.
 */
#include "platform/lockstep/assets/EntityPrototype.h"

#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

void EntityPrototype::Load(const core::Node& node, AssetLoader& loader) {
  loader.AllowOnly(node, {"Components"});
  if (!node.Has("Components")) return;
  for (const core::Node& member : node["Components"].Members()) {
    const int type = loader.Schema().FindComponent(member.Key());
    if (type < 0) member.Fail("there is no such component");
    const auto create = loader.Schema().Components()[type].CreatePrototype;
    if (!create) member.Fail("this component can't be authored");
    if (member.IsNull()) {
      components_.erase(type);
      continue;
    }
    // Existing prototypes are shared and const, so the one in place is only handed to create as a
    // starting point, null for a new type. The fields are loaded into the new object, which then
    // takes over the entry.
    std::unique_ptr<ComponentPrototype> component = create(components_[type].get());
    component->Load(member, loader);
    components_[type] = std::move(component);
  }
}

void EntityPrototype::Materialize(Frame& frame, EntityRef entity, std::span<const EntityRef> mapEntities) const {
  for (const auto& [type, component] : components_) {
    // A component that fails is logged and the loop goes on with the rest.
    const ComponentResult result = component->AddToEntity(frame, {entity, *this, type, mapEntities});
    const std::string_view name = frame.Context().Schema.Components()[type].Name;
    if (result == ComponentResult::SingletonTaken) {
      Log::Error("{0} didn't get the singleton {1}, which another entity holds ({2})", entity, name, Path);
    } else if (result != ComponentResult::Added) {
      Log::Error("Entity {0} already had a component that {1} materialized, data was overwritten ({2})", entity, name,
                 Path);
    }
  }
}

}  // namespace tandemere::lockstep
