/*
 * Moves single tiles through their states. HexagonStateSystem advances the timed states by the
 * tick counts in HexagonData and reacts to characters touching a tile, while HexagonRestoreSystem
 * handles delayed requests to bring a tile back.
 */
#include "simulation/systems/hexagon/HexagonTileSystems.h"

#include "simulation/model/assets/HexagonData.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

void HexagonStateSystem::OnInit(Frame& frame) { data_ = frame.FindAsset<HexagonData>(HexagonData::kPath); }

void HexagonStateSystem::Update(Frame& frame, EntityRef, Hexagon& tile, PhysicsCollider3D& collider) {
  collider.Enabled = tile.State != HexagonState::Disabled;
  const HexagonData& data = RequireAsset(data_);
  // Changes state once at least `ticks` frames have passed since tile.Frame, with the difference
  // taken in 64 bits. States without a case below have no timer and wait for a call from
  // elsewhere.
  const auto after = [&](int ticks, HexagonState next) {
    if (int64_t{frame.Number} - tile.Frame >= ticks) tile.SetState(frame, next);
  };
  switch (tile.State) {
    case HexagonState::DisabledToOff: after(data.DisableToOff, HexagonState::Off); break;
    case HexagonState::OffToOn: after(data.OffToOnTransition, HexagonState::On); break;
    case HexagonState::OnToDisable: after(data.OnToDisable, HexagonState::Disabled); break;
    default: break;
  }
}

void HexagonStateSystem::OnCollision3D(Frame& frame, const CollisionInfo3D& info) {
  Hexagon* tile = frame.TryGet<Hexagon>(info.Other);
  if (tile && tile->State == HexagonState::On && frame.Has<CharacterPhysicsDataRef>(info.Entity)) tile->Disable(frame);
}

void HexagonRestoreSystem::Update(Frame& frame, EntityRef entity, Hexagon& tile, RestoreHexagon& restore) {
  if (int64_t{frame.Number} - restore.Frame < restore.Offset) return;
  if (tile.State == HexagonState::Disabled) {
    tile.Respawn(frame);
  } else if (tile.State == HexagonState::Off) {
    tile.OffToOn(frame);
  }
  // The request is used up even if the tile was in neither state, so it can't act on a later one.
  frame.Remove<RestoreHexagon>(entity);
}

}  // namespace tandemere::sim
