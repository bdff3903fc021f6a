#pragma once

#include <optional>
#include <vector>

#include "simulation/model/PlayerSpawnData.h"
#include "simulation/model/System.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/systems/spawning/CellSearch.h"

namespace tandemere::sim {

/// Serves the spawn queue on verified frames: creates the characters that don't exist yet, and places them all. It is
/// enabled, and the queue exists, only while requests are waiting.
class SpawnPlayerEntitySystem final : public System {
 public:
  /// The layers whose bodies keep a character off a cell.
  static LayerMask GetLayerMask(const Frame& frame);

 private:
  bool StartEnabled() const override { return false; }
  void OnInit(Frame& frame) override;
  void OnEnabled(Frame& frame) override;
  void OnDisabled(Frame& frame) override;
  void Update(Frame& frame) override;

  void Serve(Frame& frame, const PlayerSpawnData& request);
  /// By the request's strategy.
  void SetSpawnPointTransform(Frame& frame, EntityRef entity, const PlayerSpawnData& request);
  /// Near a random entry point.
  void SetSpawnPointTransform(Frame& frame, EntityRef entity);
  /// On the free cell nearest to `start`.
  void SetSpawnPointTransform(Frame& frame, EntityRef entity, Point start, const FPQuaternion& rotation);

  /// Both are absent on a map without a grid.
  const EnvironmentExtraData* environment_ = nullptr;
  std::optional<CellSearch> search_;
  /// The requests being served.
  std::vector<PlayerSpawnData> round_;
};

}  // namespace tandemere::sim
