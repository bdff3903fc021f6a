#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

#include "platform/lockstep/assets/SimulationConfig.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/assets/GlobalConstants.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {

LayerMask SpawnPlayerEntitySystem::GetLayerMask(const Frame& frame) {
  return frame.SimulationConfig().GetLayerMask({"Dynamic Objects", "Players"});
}

void SpawnPlayerEntitySystem::OnInit(Frame& frame) {
  if (EnvironmentExtraDataExtensions::TryGetEnvironmentExtraData(frame, environment_)) {
    search_.emplace(environment_->Grid, GetLayerMask(frame));
  } else {
    Log::Info("[SpawnPlayerEntitySystem] No environmentExtraData provided.");
  }
}

void SpawnPlayerEntitySystem::OnEnabled(Frame& frame) { frame.Allocate(frame.Globals().PlayerSpawnHashSet); }

void SpawnPlayerEntitySystem::OnDisabled(Frame& frame) { frame.Free(frame.Globals().PlayerSpawnHashSet); }

void SpawnPlayerEntitySystem::Update(Frame& frame) {
  if (frame.IsPredicted()) return;
  // The queue is given up first, so that whatever reacts to a spawn can queue for the next tick.
  const auto queue = frame.Elements(frame.Globals().PlayerSpawnHashSet);
  round_.assign(queue.begin(), queue.end());
  frame.SystemDisable<SpawnPlayerEntitySystem>();

  if (search_) search_->BeginRound();
  for (const PlayerSpawnData& request : round_) core::Guarded([&] { Serve(frame, request); });
}

void SpawnPlayerEntitySystem::Serve(Frame& frame, const PlayerSpawnData& request) {
  if (!search_ && request.PlayerSpawnStrategy != PlayerSpawnStrategy::SessionRestore) {
    return Log::Error("{0}::{1}: {2} needs a grid, which the map lacks; dropped the request for {3}",
                      "SpawnPlayerEntitySystem", "Serve", request.PlayerSpawnStrategy, request.AccountID);
  }
  const std::optional<EntityRef> existing = FrameExtensions::TryGetEntityByAccountID(frame, request.AccountID);
  const EntityRef entity = existing ? *existing : request.CreateEntityFromData(frame);
  if (frame.Has<Transform3D>(entity)) SetSpawnPointTransform(frame, entity, request);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity, const PlayerSpawnData& request) {
  switch (request.PlayerSpawnStrategy) {
    case PlayerSpawnStrategy::SessionRestore:
      frame.Get<Transform3D>(entity) = {request.Position, FPQuaternion::Euler(request.RotationEuler)};
      return;
    case PlayerSpawnStrategy::ClosestPointOnGrid:
      return SetSpawnPointTransform(frame, entity, environment_->Grid.GetCellFromWorldPosition(request.Position),
                                    FPQuaternion::Euler(request.RotationEuler));
    case PlayerSpawnStrategy::EntryPoint: return SetSpawnPointTransform(frame, entity);
  }
  Log::Warning("{0}::{1}: no {2} provided, using default strategy {3} for {4}", "SpawnPlayerEntitySystem",
               "SetSpawnPointTransform", "PlayerSpawnStrategy", PlayerSpawnStrategy::EntryPoint, entity);
  SetSpawnPointTransform(frame, entity);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity) {
  const EntryPoint& entry = environment_->GetRandomEntryPoint(frame);
  SetSpawnPointTransform(frame, entity, entry.Point, entry.Rotation);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity, Point start,
                                                     const FPQuaternion& rotation) {
  const Grid& grid = environment_->Grid;
  auto& transform = frame.Get<Transform3D>(entity);
  if (const std::optional<Point> cell = search_->Find(frame, start, entity)) {
    transform = {grid.GetCellWorldPosition(*cell), rotation};
    return;
  }
  Log::Warning("{0}::{1}: Failed to find valid spawn point for entity {2}. KESTRY!", "SpawnPlayerEntitySystem",
               "SetSpawnPointTransform", entity);
  transform.Position = grid.GetCellWorldPosition(start);
  transform.Position.Y = GlobalConstantsExtensions::GetGlobalConstantsData(frame).OutOfBoundsYReset;
}

}  // namespace tandemere::sim
