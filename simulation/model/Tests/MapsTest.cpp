/*
 * Loads each listed map into its own headless game and probes its static colliders with sphere
 * sweeps. Entry points must rest on the floor, and a sweep from every usable cell must meet a
 * barrier with floor beneath the place where it stops.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

namespace Physics3D = lockstep::Physics3D;

constexpr FP kBodyRadius = 0.3_fp;

class ShippedMap : public testing::TestWithParam<std::string> {
 protected:
  lockstep::QueryFilter Scenery(std::string_view layer) {
    return {game_.Frame().SimulationConfig().GetLayerMask({layer}), lockstep::QueryOptions::HitStatics};
  }

  /// How far a body whose feet are at `feet` could fall, within a unit; negative if it would have to be lifted.
  std::optional<FP> Drop(const FPVector3& feet) {
    // The sphere's underside starts one unit above the feet and travels two down, so results run
    // from -1 to 1: floor 0.25 below the feet is hit after 1.25 and gives 0.25. No hit gives an
    // empty result.
    const FPVector3 raised = feet + FPVector3(0, kBodyRadius + 1, 0);
    const auto hit = Physics3D::SweepSphere(game_.Frame(), raised, kBodyRadius, {0, -2, 0}, Scenery("Default"));
    return hit ? std::optional(hit->Distance - 1) : std::nullopt;
  }

  HeadlessGame game_{{.Map = "Maps/" + GetParam()}};
};

TEST_P(ShippedMap, HasItsEntryPointsOnTheGroundAndNoWayToWalkOff) {
  EXPECT_EQ(game_.Frame().Map().Scene, GetParam());
  const EnvironmentExtraData* data = EnvironmentExtraDataExtensions::GetEnvironmentExtraData(game_.Frame());
  ASSERT_NE(data, nullptr);

  for (const EntryPoint& entry : data->EntryPoints) {
    const FPVector3 feet = data->Grid.GetCellWorldPosition(entry.Point);
    // A miss becomes 1, which fails the 0.01 limit just as a real gap would.
    EXPECT_LT(FPMath::Abs(Drop(feet).value_or(1)), 0.01_fp) << feet;
  }

  for (int cell = 0; cell < std::ssize(data->Grid.CellProps); ++cell) {
    if (data->Grid.CellProps[cell].State != CellProperties::kUsable) continue;
    const FPVector3 feet = data->Grid.GetCellWorldPosition(cell % data->Grid.Width, cell / data->Grid.Width);
    // Each cell sets off its own way, so that between them they try every stretch of the boundary.
    const FPVector3 heading = FPQuaternion::Euler(0, cell * 137 % 360, 0) * FPVector3(0, 0, 1);
    const auto wall = Physics3D::SweepSphere(game_.Frame(), feet + FPVector3(0, 5, 0), kBodyRadius, heading * 50,
                                             Scenery("Barriers"));
    ASSERT_TRUE(wall) << "Nothing stops a leap from " << feet << " along " << heading;
    // The sweep ran five units up, but the stop is taken at the cell's own height, so floor must
    // lie within one unit of that height.
    const FPVector3 stop = feet + heading * wall->Distance;
    ASSERT_TRUE(Drop(stop)) << "There is no floor at " << stop;
  }
}

// GoogleTest allows just letters, digits and underscores in these names, so a map whose name has
// other characters needs a different naming function.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap,
                         testing::Values("Clubs_Large", "Forest_Large", "Fishing_Large", "Hexagon_Small", "TD2Template",
                                         "ZombieTag", "Home_Room"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tandemere::sim
