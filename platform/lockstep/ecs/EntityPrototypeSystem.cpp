#include "platform/lockstep/ecs/EntityPrototypeSystem.h"

#include "platform/lockstep/assets/EntityPrototype.h"
#include "platform/lockstep/assets/Map.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

void EntityPrototypeSystem::OnStart(Frame& frame) {
  const auto& prototypes = frame.Map().Entities;
  // All of them exist before any is filled in, so that a link may point forwards.
  std::vector<EntityRef> entities;
  for (int id = 1; id <= std::ssize(prototypes); ++id) {
    entities.push_back(frame.Create());
    frame.Add(entities.back(), MapEntity{id});
  }
  for (size_t index = 0; index < entities.size(); ++index) {
    frame.Asset(prototypes[index]).Materialize(frame, entities[index], entities);
  }
}

}  // namespace tandemere::lockstep
