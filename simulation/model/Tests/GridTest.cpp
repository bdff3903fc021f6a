/*
 * Checks how a grid turns cells into world positions and back, and how the asset that holds it is
 * refused at load or found through a map. The grid tests work on plain values. The asset tests
 * start a headless game from JSON text, because the checks on content run while that game loads.
 */
#include <gmock/gmock.h>

#include "platform/core/Text.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

Grid FourByThree() { return {{}, FPVector3::Right(), FPVector3::Forward(), {}, 2, 4, 3}; }

TEST(Grid, PlacesCellsInTheWorld) {
  Grid grid = FourByThree();
  grid.CellProps[3 + 1 * 4].Height = 5;
  // A centre lies half a cell past the corner: (3 + 0.5) * 2 = 7 and (1 + 0.5) * 2 = 3, with the
  // cell's own height as Y.
  EXPECT_EQ(grid.GetCellWorldPosition(0, 0), FPVector3(1, 0, 1));
  EXPECT_EQ(grid.GetCellWorldPosition(3, 1), FPVector3(7, 5, 3));
  EXPECT_EQ(grid.GetVertBaseWorldPosition(3, 1), FPVector3(6, 0, 2));
  EXPECT_EQ(grid.NormalizeWorldPosition({6, -9, 3.9_fp}), FPVector3(7, 5, 3));
  EXPECT_THROW(grid.GetCell(0, 3), core::OutOfRangeError);

  EXPECT_EQ(grid.ToString(), "4x3 grid, valid");
  grid.CellProps.pop_back();
  EXPECT_EQ(grid.ToString(), "4x3 grid, invalid");
}

TEST(Grid, MapsAnyPositionOutsideToTheNearestBorderCell) {
  Grid grid = FourByThree();
  grid.Origin = {-1, 0, 1};
  // 2^33 over a cell size of 2 is 2^32, whose low 32 bits are zero, so narrowing to int before
  // clamping would give column 0 instead of 3.
  for (const FP far : {FP(100), FP(int64_t{1} << 33), FP::MaxValue()}) {
    EXPECT_EQ(grid.GetCellFromWorldPosition({far, 0, -far}), Point(3, 0));
    EXPECT_EQ(grid.GetCellFromNearestWorldPosition({-far, far, far}), Point(0, 2));
  }
}

TEST(Grid, BreaksATieForTheNearestCellTowardsLowXThenLowZ) {
  // The corner (4, 4) is equally far from the centres at 3 and 5 on both axes, so four cells tie.
  EXPECT_EQ(FourByThree().GetCellFromNearestWorldPosition({4, 0, 4}), Point(1, 1));
}

TEST(EnvironmentExtraData, IsRefusedAtLoadWhenSpawningCouldNotUseIt) {
  constexpr std::string_view kSound = R"([{"name": "Yard", "class": "EnvironmentExtraData",
      "EntryPoints": [{"Point": {"X": 1}}], "Grid": {"Scale": 1, "Width": 2, "Depth": 1, "CellProps": [[1, 0], [1, 0]]}}])";
  EXPECT_NO_THROW(HeadlessGame({.Assets = std::string(kSound)}));
  // Each pair breaks one rule: a scale other than zero, Width * Depth cells, at least one entry
  // point, and entry points inside the grid, where X is 0 or 1.
  const std::pair<const char*, const char*> faults[] = {{R"("Scale": 1)", R"("Scale": 0)"},
                                                        {R"("Depth": 1)", R"("Depth": 2)"},
                                                        {R"({"Point": {"X": 1}})", ""},
                                                        {R"("X": 1)", R"("X": 2)"}};
  for (const auto& [sound, faulty] : faults) {
    EXPECT_THROW(HeadlessGame({.Assets = core::Replace(kSound, sound, faulty)}), core::ContentError) << faulty;
  }
}

TEST(EnvironmentExtraData, IsFoundThroughTheMapIfThatNamesOne) {
  const EnvironmentExtraData* data = nullptr;
  HeadlessGame yard;
  ASSERT_TRUE(EnvironmentExtraDataExtensions::TryGetEnvironmentExtraData(yard.Frame(), data));
  EXPECT_EQ(data->Grid.GetCellWorldPosition(data->EntryPoints.at(0).Point), FPVector3(0.5_fp, 0, 0.5_fp));
  EXPECT_EQ(data->Grid.GetCell(data->GetRandomEntryPoint(yard.Frame()).Point).State, CellProperties::kUsable);

  // Bare names no asset and Mistaken names one of another class; both must give false.
  for (const char* map : {"Test#Bare", "Test#Mistaken"}) {
    HeadlessGame game({.Map = map, .Assets = R"([{"name": "Bare", "class": "Map"},
                                                 {"name": "Mistaken", "class": "Map", "UserAsset": "#Bare"}])"});
    EXPECT_FALSE(EnvironmentExtraDataExtensions::TryGetEnvironmentExtraData(game.Frame(), data));
  }
}

}  // namespace
}  // namespace tandemere::sim
