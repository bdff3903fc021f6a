/*
 * Applies commands that end a player's stay, clean up test entities, or add things to the space
 * and push them. Serialize passes a command's fields through one BitStream for both writing and
 * reading, and Execute then changes the Frame. Leaving and deletion only mark entities with a
 * component here; the entities themselves still exist when Execute returns.
 */
#include "simulation/model/commands/GeneralCommands.h"

#include "platform/core/Guid.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/systems/actions/Actions.h"

namespace tandemere::sim {

void ForceDesyncCmd::Execute(Frame& frame, const PlayerInfo&) const {
  // The device's own randomness, on purpose.
  frame.Add(frame.Create(), Desync{FixedString<128>(core::Guid::New().ToString())});
}

void DeleteSpawnedTuvletsCmd::Execute(Frame& frame, const PlayerInfo&) const {
  for (auto [entity, marker] : frame.Filter<TestTuvlet>()) frame.Add<Destroy>(entity);
}

void LeaveCmd::Serialize(BitStream& stream) { BitStreamExtensions::Serialize(stream, Reason); }

void LeaveCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  frame.Set(player_info.EntityRef, Leave{.Processed = false, .Reason = Reason});
}

void PruneCmd::Serialize(BitStream& stream) {
  constexpr size_t kBitsOfAbsentText = 1;
  // An absent id takes a single bit, the smallest an entry can be. The tests expect a count of
  // 0x7fffffff with one byte behind it to be refused.
  const size_t count = stream.SerializeCount(AccountIDs.size(), kBitsOfAbsentText);
  if (stream.IsWriting()) {
    // Each id is copied because Serialize can also write to its argument, while the container's
    // own elements must not change.
    for (std::string id : AccountIDs) stream.Serialize(id);
    return;
  }
  // Ids from an earlier use of this object must not mix with those read now.
  AccountIDs.clear();
  for (size_t index = 0; index < count; ++index) {
    std::optional<std::string> id;
    stream.Serialize(id);
    // An absent id is read but not kept, so fewer than count ids may result.
    if (id) AccountIDs.insert(std::move(*id));
  }
}

void PruneCmd::Execute(Frame& frame, const PlayerInfo&) const {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    // The sender isn't spared: with their own id in the list they leave too.
    if (AccountIDs.contains(info.AccountID.ToString())) {
      frame.Set(entity, Leave{.Processed = false, .Reason = LeaveReason::Prune});
    }
  }
}

void RemoveTeleportDetailsCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  frame.Remove<TeleportDetails>(player_info.EntityRef);
}

void CreateEntityCmd::Serialize(BitStream& stream) { BitStreamExtensions::Serialize(stream, EntityPrototype); }

void CreateEntityCmd::Execute(Frame& frame, const PlayerInfo&) const {
  const lockstep::EntityPrototype* prototype = frame.FindAsset(EntityPrototype);
  // An asset that isn't found creates nothing.
  if (!prototype) return;
  // Two devices can both believe that it falls to them to create the match.
  if (prototype->Has(frame.ComponentTypeId<MatchDataReference>()) && frame.TryGetSingleton<MatchDataReference>()) {
    return Log::Warning("{0}::{1}: there already is a match entity", "CreateEntityCmd", "Execute");
  }
  frame.Create(*prototype);
}

void CreateImpulseCmd::Serialize(BitStream& stream) {
  BitStreamExtensions::Serialize(stream, targetPos, radius, force);
}

void CreateImpulseCmd::Execute(Frame& frame, const PlayerInfo&) const {
  PushDynamicObjects(frame, targetPos, radius, force);
}

void SetNavPointCmd::Serialize(BitStream& stream) { BitStreamExtensions::Serialize(stream, targetPos); }

void SetNavPointCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  // Without a pathfinder on the sender's character the target is dropped.
  if (auto* pathfinder = frame.TryGet<NavMeshPathfinder>(player_info.EntityRef)) pathfinder->SetTarget(targetPos);
}

}  // namespace tandemere::sim
