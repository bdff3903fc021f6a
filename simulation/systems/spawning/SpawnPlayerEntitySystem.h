#pragma once

#include <optional>
#include <vector>

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/PlayerJoin.h"
#include "simulation/model/System.h"
#include "simulation/model/assets/EnvironmentExtraData.h"

namespace tandemere::sim {

/// Finds free cells of a spawn grid, breadth first. It is work space: between rounds it holds nothing that matters.
class CellSearch {
 public:
  /// A body on one of the layers `obstacles` makes a cell unfree. `grid` must outlive the search.
  CellSearch(const Grid& grid, LayerMask obstacles);

  /// Forgets which cells have been handed out.
  void BeginRound();
  /// The free cell nearest to `start` that this round hasn't tried yet. `entity` is not in its own way.
  std::optional<Point> Find(const Frame& frame, Point start, EntityRef entity);

 private:
  size_t IndexOf(Point cell) const { return cell.X + static_cast<size_t>(cell.Y) * grid_.Width; }
  void Visit(Point cell);
  bool TryTake(const Frame& frame, Point cell, EntityRef entity);

  const Grid& grid_;
  QueryFilter obstacles_;
  /// In the order of their discovery.
  std::vector<Point> candidates_;
  /// By cell: whether the running search has made it a candidate.
  std::vector<bool> cells_verified_;
  /// By cell: whether this round has handed it out or found it obstructed.
  std::vector<bool> selected_points_;
  HitCollection3D hits_;
};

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

/// Signals each body that is outside the global bounds, in every verified tick for as long as it is.
class OutOfBoundsSystem final : public EntitySystem<Transform3D, PhysicsBody3D> {
 public:
  /// Along one axis; the limits themselves are outside.
  static constexpr bool IsOutOfBounds(FP min, FP max, FP value) { return min >= value || value >= max; }

 private:
  void OnInit(Frame& frame) override;
  void Update(Frame& frame) override;
  void Update(Frame& frame, EntityRef entity, Transform3D& transform, PhysicsBody3D&) override;

  FPBounds3 bounds_;
};

/// Stops a character that has left the bounds and sends it back to an entry point.
class MovementSafetyNetSystem final : public System, public ISignalOnOutOfBounds {
  void OnOutOfBounds(Frame& frame, EntityRef entity) override;
};

}  // namespace tandemere::sim
