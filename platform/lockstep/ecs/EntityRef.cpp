/*
 * Formats an entity as text: index 3 with version 2 gives "Entity 3.2".
 */
#include "platform/lockstep/ecs/EntityRef.h"

#include <fmt/core.h>

namespace tandemere::lockstep {

std::string EntityRef::ToString() const {
  return IsValid() ? fmt::format("Entity {}.{}", Index, Version) : "Entity None";
}

}  // namespace tandemere::lockstep
