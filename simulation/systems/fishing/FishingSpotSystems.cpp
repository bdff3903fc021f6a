/*
 * Finds a place to fish by probing the physics scene cell by cell ahead of the character. Update
 * asks FindSpot for a shore with water, FindSpot asks FindOpenWater about the cells beyond it, and
 * the answer lands in the detector component. The layer masks must be filled by OnInit before the
 * first search. Queries in FindOpenWater share one hit collection, so a result has to be read
 * before the next query.
 */
#include "simulation/systems/fishing/FishingSpotSystems.h"

#include "platform/lockstep/assets/SimulationConfig.h"
#include "platform/lockstep/math/FPMath.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/events/FishingEvents.h"
#include "simulation/model/helpers/RandomExtensions.h"

namespace tandemere::sim {
namespace {

// The shore is looked for from two units above a cell to two below it, open water down to four below it.
constexpr FPVector3 kUp{0, 2, 0};
// A sweep moves by this amount, while the line cast takes it as an offset from the cell. For a
// cell at height 1, the sweep goes from 3 to -1 and the line from 3 to -3.
constexpr FPVector3 kDown{0, -4, 0};
constexpr QueryOptions kStatics = QueryOptions::HitStatics | QueryOptions::HitTriggers;

const Grid& GridOf(const Frame& frame) {
  return RequireAsset(EnvironmentExtraDataExtensions::GetEnvironmentExtraData(frame)).Grid;
}

FP ProbeRadius(const Grid& grid) { return grid.Scale / 4; }

}  // namespace

FPVector3 FishingSpotDetectorSystem::GetRandomPointAtFishingSpot(Frame& frame) {
  const FPVector2 point = RandomExtensions::RandomPointInCircle(frame, ProbeRadius(GridOf(frame)));
  return {point.X, 0, point.Y};
}

void FishingSpotDetectorSystem::OnInit(Frame& frame) {
  water_ = frame.SimulationConfig().GetLayerMask({"Water"});
  ground_ = frame.SimulationConfig().GetLayerMask({"Default", "Water"});
}

void FishingSpotDetectorSystem::Update(Frame& frame, EntityRef, PlayerInfo& info, Transform3D& transform,
                                       FishingSpotDetector& detector) {
  const std::optional<FPVector3> spot = FindSpot(frame, GridOf(frame), transform);
  detector.Position = spot.value_or(FPVector3());
  const auto state = spot ? FishingSpotDetectorState::Found : FishingSpotDetectorState::NotFound;
  // Only a change of state is announced; a found spot may move from update to update without an
  // event.
  if (std::exchange(detector.State, state) != state)
    frame.Events.FishingSpotDetectorStateChanged(info.Player, detector);
}

// The shore is the character's own cell or the next. The spot lies two cells beyond it, or failing that one.
std::optional<FPVector3> FishingSpotDetectorSystem::FindSpot(const Frame& frame, const Grid& grid,
                                                             const Transform3D& character) {
  const auto cell_of = [&](const FPVector3& position) {
    FPVector3 cell = grid.NormalizeWorldPosition(position);
    // Keeps the probe from starting more than two units above the character: a cell height of 3
    // with the character at 1 becomes 1.
    cell.Y = FPMath::Min(cell.Y, character.Position.Y);
    return cell;
  };
  const FPVector3 step = character.Forward() * grid.Scale;
  const FPVector3 own = cell_of(character.Position);
  for (const FPVector3& shore : {own, cell_of(own + step)}) {
    if (!Physics3D::SweepSphere(frame, shore + kUp, ProbeRadius(grid), kDown, {water_, kStatics})) continue;
    const FPVector3 nearer = cell_of(shore + step);
    const std::optional<FPVector3> farther = FindOpenWater(frame, grid, cell_of(nearer + step));
    // The first shore with water settles the search, even when neither cell beyond it is open.
    return farther ? farther : FindOpenWater(frame, grid, nearer);
  }
  return std::nullopt;
}

std::optional<FPVector3> FishingSpotDetectorSystem::FindOpenWater(const Frame& frame, const Grid& grid,
                                                                  const FPVector3& cell) {
  const auto is_water = [this](const Hit3D& hit) { return water_.Contains(hit.Layer); };
  Physics3D::LineCastAll(frame, cell + kUp, cell + kDown, {ground_, kStatics}, hits_);
  if (hits_.empty() || !is_water(hits_.front())) return std::nullopt;

  FPVector3 surface = grid.NormalizeWorldPosition(hits_.front().Point);
  surface.Y = hits_.front().Point.Y;
  Physics3D::OverlapSphere(frame, surface, ProbeRadius(grid), {ground_, kStatics}, hits_);
  // The emptiness test is needed because all_of is true for an empty collection.
  if (hits_.empty() || !std::ranges::all_of(hits_, is_water)) return std::nullopt;
  return hits_.back().Point;
}

}  // namespace tandemere::sim
