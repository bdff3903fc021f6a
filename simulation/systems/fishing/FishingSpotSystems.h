#pragma once

#include <optional>

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

struct Grid;

class SetupFishingSpotDetectorSystem final
    : public EntitySystem<Without<FishingSpotDetector, Fishing, Leave>, PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo&) override { frame.Add<FishingSpotDetector>(entity); }
};

/// Looks for open water in front of each character that isn't fishing, a few cells of the map's grid ahead.
class FishingSpotDetectorSystem final : public EntitySystem<PlayerInfo, Transform3D, FishingSpotDetector> {
 public:
  /// A level offset within the stretch of water that a found spot is known to have free.
  static FPVector3 GetRandomPointAtFishingSpot(Frame& frame);

 private:
  void OnInit(Frame& frame) override;
  void Update(Frame& frame, EntityRef, PlayerInfo& info, Transform3D& transform,
              FishingSpotDetector& detector) override;
  std::optional<FPVector3> FindSpot(const Frame& frame, const Grid& grid, const Transform3D& character);
  std::optional<FPVector3> FindOpenWater(const Frame& frame, const Grid& grid, const FPVector3& cell);

  LayerMask water_;
  LayerMask ground_;
  /// Work space of one query.
  HitCollection3D hits_;
};

}  // namespace tandemere::sim
