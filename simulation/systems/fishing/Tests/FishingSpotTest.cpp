#include <gmock/gmock.h>

#include "simulation/model/components/FishingComponents.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

// A jetty one cell long over a strip of sea that runs north along z. The sea's surface lies three units below the
// cells, deeper than the probe of the shore reaches and shallower than the line that looks for open water.
constexpr const char* kAssets = R"([
  {"class": "Map", "name": "Jetty", "UserAsset": "#Cells", "Modules": [{"class": "StaticColliders", "Colliders": [
    {"Name": "jetty", "Position": [0.5, -0.5, 0.5], "Shape": {"Type": "Box", "Extents": [0.5, 0.5, 0.5]}},
    {"Name": "shallows", "Layer": "Water", "IsTrigger": true, "Position": [0.5, -2, 1.5],
     "Shape": {"Type": "Box", "Extents": [0.5, 0.1, 0.5]}},
    {"Name": "sea", "Layer": "Water", "Position": [0.5, -3.5, 5], "Shape": {"Type": "Box", "Extents": [0.5, 0.5, 3]}}
  ]}]},
  {"class": "EnvironmentExtraData", "name": "Cells", "EntryPoints": [{"Point": {"X": 0}}],
   "Grid": {"XNormal": [1, 0, 0], "ZNormal": [0, 0, 1], "Scale": 1, "Width": 1, "Depth": 8, "CellProps": [[1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0]]}}
])";

TEST(FishingSpot, IsFoundWhereTheLineMeetsWaterUpToFourUnitsBelowTheCell) {
  const testing_support::LogCapture log;
  HeadlessGame game({.Mode = GameMode::Fishing, .Map = "Test#Jetty", .Assets = kAssets});
  const PlayerInfo ann = JoinAt(game, 0, "ann", {0.5_fp, 0, 0.5_fp});
  game.Tick(5);
  const FishingSpotDetector& detector = game.Frame().Get<FishingSpotDetector>(ann.EntityRef);
  EXPECT_EQ(detector.State, FishingSpotDetectorState::Found);
  // Two cells beyond the shore, on the sea's surface.
  EXPECT_NEAR(ToDouble(detector.Position.Y), -3, 0.01);
  EXPECT_NEAR(ToDouble(detector.Position.Z), 3.5, 0.3);
  EXPECT_THAT(log.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace tandemere::sim
