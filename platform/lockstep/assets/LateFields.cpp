/*
 * Completes records with the values that exist only in a frame, by running each stored filler on
 * the field at its byte offset.
 */
#include "platform/lockstep/assets/LateFields.h"

#include "platform/lockstep/assets/EntityPrototype.h"
#include "platform/lockstep/ecs/Log.h"

namespace tandemere::lockstep {

EntityRef PrototypeMaterializationContext::FindMapEntity(int id) const {
  if (id <= 0) return EntityRef::None;
  // With three map entities, id 3 takes index 2 and id 4 falls through to the error.
  if (id <= std::ssize(MapEntities)) return MapEntities[id - 1];
  Log::Error("Map entity not found: {0} ({1})", id, Prototype.Path);
  return EntityRef::None;
}

void LateFields::Fill(Frame& frame, const PrototypeMaterializationContext& context, void* record) const {
  for (const auto& [offset, filler] : fillers_) filler(frame, context, static_cast<std::byte*>(record) + offset);
}

}  // namespace tandemere::lockstep
