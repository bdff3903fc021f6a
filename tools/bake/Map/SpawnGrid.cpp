/*
 * Decides where on a map players can be put, by ray casts against its solids. BuildSpawnGrid takes
 * its extent from the ground triangles, then a Surveyor finds the floor under each cell centre and
 * tests the space around it. ReadEntry runs after that, since it accepts an entry only in a cell
 * already found usable.
 */
#include "tools/bake/Map/SpawnGrid.h"

namespace tandemere::bake {
namespace {

constexpr float kMostCells = 512 * 512;
constexpr float kStandingRadius = 0.45f;
constexpr float kHeadroom = 1.8f;
constexpr float kHighestStep = 0.3f;

// Ground alone serves to find floors; the full set serves to find obstacles.
std::vector<Triangle> Surfaces(const std::vector<Solid>& solids, bool ground_only) {
  std::vector<Triangle> triangles;
  for (const Solid& solid : solids) {
    if (solid.Ground || !ground_only) triangles.insert(triangles.end(), solid.Triangles.begin(), solid.Triangles.end());
  }
  return triangles;
}

/// Finds the floor and tests the room above it.
class Surveyor {
 public:
  Surveyor(const std::vector<Solid>& solids, float ceiling)
      : ground_(Surfaces(solids, true)), everything_(Surfaces(solids, false)), ceiling_(ceiling) {}

  SpawnGrid::Cell Survey(Vec2 centre) const {
    const auto floor = ground_.Cast({centre.x, ceiling_, centre.y}, -kUp);
    if (!floor) return {};
    // The cast goes straight down, so its distance is the drop from the ceiling to the floor.
    const Vec3 feet(centre.x, ceiling_ - floor->Distance, centre.y);
    return {HasHeadroom(feet) && HasElbowRoom(feet), feet.y};
  }

 private:
  bool HasHeadroom(Vec3 feet) const {
    // Meeting the back of a surface means that the spot is inside something, however tall.
    const auto above = everything_.Cast(feet + kUp * 0.02f, kUp);
    // No hit means open sky. A hit must be far enough away and face down towards the feet.
    return !above || (above->Distance > kHeadroom && above->Normal.y < 0);
  }

  bool HasElbowRoom(Vec3 feet) const {
    constexpr int kDirections = 32;
    const Vec3 knees = feet + kUp * kHighestStep;
    for (int i = 0; i < kDirections; ++i) {
      const Vec3 outwards = glm::angleAxis(kTau * static_cast<float>(i) / kDirections, kUp) * kForward;
      // Starts at step height and reaches 0.6 down, so a rise or drop of up to 0.3 passes and a
      // cliff edge or steep slope fails.
      if (!ground_.Cast(knees + outwards * kStandingRadius, -kUp, 2 * kHighestStep)) return false;
      for (const Vec3 from : {knees, feet + kUp * (kHeadroom / 2), feet + kUp * (kHeadroom - kHighestStep)}) {
        if (everything_.Cast(from, outwards, kStandingRadius)) return false;
      }
    }
    return true;
  }

  RayCaster ground_;
  RayCaster everything_;
  float ceiling_;
};

// The second number of the triple is a z coordinate and the third is the yaw, which is kept as it
// is.
SpawnGrid::Entry ReadEntry(const Value& entry, const SpawnGrid& grid) {
  const Vec3 place = entry.Triple();
  const Vec2 cell = glm::floor((Vec2(place) - grid.Origin) / grid.CellSize);
  const bool inside = cell.x >= 0 && cell.y >= 0 && glm::all(glm::lessThan(cell, Vec2(grid.Size)));
  if (!inside) entry.Fail("lies outside the spawn grid");
  const glm::ivec2 index(cell);
  if (!grid.Cells[index.x + index.y * grid.Size.x].Usable) entry.Fail("there is no free, level ground here");
  return {index, place.z};
}

}  // namespace

SpawnGrid BuildSpawnGrid(const Value& spawn, const std::vector<Solid>& solids) {
  spawn.AllowOnly({"entries", "cell", "from", "to", "below"});
  Bounds extent;
  for (const Triangle& triangle : Surfaces(solids, true)) {
    for (const Vec3 corner : triangle) extent.Add(corner);
  }
  if (extent.IsEmpty()) spawn.Fail("no part of the map is \"ground\"");

  SpawnGrid grid;
  grid.CellSize = spawn["cell"].Positive(1);
  grid.Origin = spawn["from"].Pair(glm::floor(Vec2(extent.Min.x, extent.Min.z)));
  // Rounded up, so a partly covered last cell still counts: a span of 17.6 with cells of 2 gives
  // 9.
  const Vec2 size = glm::ceil((spawn["to"].Pair({extent.Max.x, extent.Max.z}) - grid.Origin) / grid.CellSize);
  // Tested while still floats, so a huge size is refused before it could overflow an integer.
  if (size.x < 1 || size.y < 1 || size.x * size.y > kMostCells) spawn.Fail("the grid is empty or far too large");
  grid.Size = size;

  const Surveyor surveyor(solids, spawn["below"].Float(extent.Max.y + 1));
  for (int z = 0; z < grid.Size.y; ++z) {
    for (int x = 0; x < grid.Size.x; ++x) {
      // Half a cell is added to probe the centre, not the corner.
      grid.Cells.push_back(surveyor.Survey(grid.Origin + (Vec2(x, z) + 0.5f) * grid.CellSize));
    }
  }
  for (const Value& entry : spawn["entries"].Items(1)) grid.Entries.push_back(ReadEntry(entry, grid));
  return grid;
}

}  // namespace tandemere::bake
