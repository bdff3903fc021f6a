/*
 * Lays a grid of cells over a map's ground solids, works out which cells a player can stand in,
 * and writes map data as JSON and as one mesh. BuildSpawnGrid sizes the grid from the bounds of
 * the ground triangles and has a Surveyor probe each cell centre with ray casts. Entries are read
 * last, because ReadEntry looks its cell up in the filled grid. The JSON functions and GroundModel
 * keep no state: they turn solids or a finished SpawnGrid into text or triangles, and Json(float)
 * gives their floats one form.
 */
#include "tools/bake/Map/MapAssets.h"

#include <fmt/format.h>
#include <map>

#include "tools/bake/Model/Shapes.h"

namespace tandemere::bake {

namespace {

// A float, so that the cell count can be tested before the grid's size becomes integers.
constexpr float kMostCells = 512 * 512;
constexpr float kStandingRadius = 0.45f;
constexpr float kHeadroom = 1.8f;
constexpr float kHighestStep = 0.3f;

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

  // Casts down from the ceiling, so the first ground met is the floor and ground above the ceiling
  // is ignored. A centre with no ground below it gives the default cell, unusable at height 0; a
  // blocked one still keeps its floor height.
  SpawnGrid::Cell Survey(Vec2 centre) const {
    const auto floor = ground_.Cast({centre.x, ceiling_, centre.y}, -kUp);
    if (!floor) return {};
    const Vec3 feet(centre.x, ceiling_ - floor->Distance, centre.y);
    return {HasHeadroom(feet) && HasElbowRoom(feet), feet.y};
  }

 private:
  // The ray starts 0.02 above the feet so that it doesn't meet the floor itself. A surface
  // overhead passes only if it is more than 1.8 from there and faces down, as a real ceiling does.
  bool HasHeadroom(Vec3 feet) const {
    // Meeting the back of a surface means that the spot is inside something, however tall.
    const auto above = everything_.Cast(feet + kUp * 0.02f, kUp);
    return !above || (above->Distance > kHeadroom && above->Normal.y < 0);
  }

  // Tests a ring of 32 directions, 11.25 degrees apart. In each, there must be ground 0.45 out, at
  // most 0.3 above or below the feet, and nothing in the way at heights 0.3, 0.9 and 1.5. The
  // lowest rays run at step height, so a lower ledge doesn't block them.
  bool HasElbowRoom(Vec3 feet) const {
    constexpr int kDirections = 32;
    const Vec3 knees = feet + kUp * kHighestStep;
    for (int i = 0; i < kDirections; ++i) {
      const Vec3 outwards = glm::angleAxis(kTau * static_cast<float>(i) / kDirections, kUp) * kForward;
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

// An entry is x, z and yaw, so the first two numbers give the cell. With origin (-10, -10) and
// cell size 2, the place (3, -4.5) gives (6.5, 2.75), which is cell (6, 2).
SpawnGrid::Entry ReadEntry(const Value& entry, const SpawnGrid& grid) {
  const Vec3 place = entry.Triple();
  const Vec2 cell = glm::floor((Vec2(place) - grid.Origin) / grid.CellSize);
  // Compared as floats, before the conversion to integers, so a far-off place can't wrap into a
  // valid index. The lookup in Cells relies on Fail not returning.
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
  // By default the grid starts at the ground's lowest x and z, rounded down to whole units. Ground
  // from x = -7.3 to 9.6 with cells of 2 starts at -8 and needs ceil(17.6 / 2) = 9 cells, which
  // end at 10.
  grid.Origin = spawn["from"].Pair(glm::floor(Vec2(extent.Min.x, extent.Min.z)));
  const Vec2 size = glm::ceil((spawn["to"].Pair({extent.Max.x, extent.Max.z}) - grid.Origin) / grid.CellSize);
  // Also catches a "to" that doesn't lie beyond "from", which gives a size below 1.
  if (size.x < 1 || size.y < 1 || size.x * size.y > kMostCells) spawn.Fail("the grid is empty or far too large");
  grid.Size = size;

  // Without "below", the casts start 1 above the highest ground. A lower value lets them start
  // under a roof that is itself ground.
  const Surveyor surveyor(solids, spawn["below"].Float(extent.Max.y + 1));
  // x runs fastest, which puts cell (x, z) at x + z * Size.x. ReadEntry indexes by the same rule,
  // so the two must change together.
  for (int z = 0; z < grid.Size.y; ++z) {
    for (int x = 0; x < grid.Size.x; ++x) {
      grid.Cells.push_back(surveyor.Survey(grid.Origin + (Vec2(x, z) + 0.5f) * grid.CellSize));
    }
  }
  for (const Value& entry : spawn["entries"].Items(1)) grid.Entries.push_back(ReadEntry(entry, grid));
  return grid;
}

namespace {

/// The simulation reads fixed-point numbers from plain decimals.
std::string Json(float number) {
  // The decimal point stops the stripping of zeros, so 100 stays "100" while 2.5000 becomes "2.5".
  // A tiny negative such as -0.00001 is cut down to "-0", which is written as "0".
  std::string text = fmt::format("{:.4f}", number);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Json(Vec2 pair) { return fmt::format("[{}, {}]", Json(pair.x), Json(pair.y)); }
std::string Json(Vec3 triple) { return fmt::format("[{}, {}, {}]", Json(triple.x), Json(triple.y), Json(triple.z)); }

std::string Lines(const std::vector<std::string>& items) { return fmt::format("[\n{}\n]", fmt::join(items, ",\n")); }

// Corners are shared by their written text, so those that agree to four decimals become one
// vertex. Two triangles that split a square have six corners but give four vertices, with indices
// such as 0, 1, 2, 0, 2, 3.
std::string MeshFields(const Solid& solid) {
  std::map<std::string, size_t> known;
  std::vector<std::string> vertices;
  std::vector<size_t> indices;
  for (const Triangle& triangle : solid.Triangles) {
    for (const Vec3 corner : triangle) {
      // The current count is the index that a new corner is about to get; a known corner keeps its
      // old one.
      const auto [entry, added] = known.try_emplace(Json(corner), vertices.size());
      if (added) vertices.push_back(entry->first);
      indices.push_back(entry->second);
    }
  }
  return fmt::format(R"("Mesh": {{"Vertices": [{}], "Triangles": [{}]}})", fmt::join(vertices, ", "),
                     fmt::join(indices, ", "));
}

// Sizes are halved, as a box of size (2, 1, 4) has extents [1, 0.5, 2]. What is neither box nor
// sphere is written as a prism, so ColliderJson must deal with meshes first.
std::string ShapeJson(const Solid& solid) {
  const Vec3 half = solid.Size / 2.0f;
  if (solid.Shape == Solid::Form::Box) return fmt::format(R"({{"Type": "Box", "Extents": {}}})", Json(half));
  if (solid.Shape == Solid::Form::Sphere) return fmt::format(R"({{"Type": "Sphere", "Radius": {}}})", Json(half.y));
  std::vector<std::string> corners;
  for (const Vec2 corner : PillarCorners(solid)) corners.push_back(Json(corner));
  return fmt::format(R"({{"Type": "Prism", "Points": [{}], "HalfHeight": {}}})", fmt::join(corners, ", "),
                     Json(half.y));
}

std::string ColliderJson(const Solid& solid) {
  // Each optional field ends in a comma, which is valid because a mesh or a position always
  // follows.
  std::string text = "{";
  if (!solid.Name.empty()) text += fmt::format(R"("Name": {}, )", core::QuoteJson(solid.Name));
  if (!solid.Layer.empty()) text += fmt::format(R"("Layer": {}, )", core::QuoteJson(solid.Layer));
  if (solid.Trigger) text += R"("IsTrigger": true, )";
  // A mesh gets no position or rotation, since its triangles are already in model space.
  if (solid.Shape == Solid::Form::Mesh) return text + MeshFields(solid) + "}";
  return text + fmt::format(R"("Position": {}, "Rotation": {}, "Shape": {}}})", Json(solid.Position),
                            Json(ToEuler(solid.Rotation)), ShapeJson(solid));
}

}  // namespace

std::string CollidersJson(const std::vector<Solid>& solids) {
  std::vector<std::string> colliders;
  colliders.reserve(solids.size());
  for (const Solid& solid : solids) colliders.push_back(ColliderJson(solid));
  return fmt::format(R"({{"class": "StaticColliders", "Colliders": {}}})", Lines(colliders));
}

// A cell's second index runs along z but is written as "Y". The yaw becomes a turn about the up
// axis, so 90 gives [0, 90, 0]. Cells keep the grid's order, with usable written as 1 or 0.
std::string EnvironmentJson(const SpawnGrid& grid) {
  std::vector<std::string> entries, cells;
  for (const SpawnGrid::Entry& entry : grid.Entries) {
    entries.push_back(fmt::format(R"({{"Point": {{"X": {}, "Y": {}}}, "Rotation": {}}})", entry.Cell.x, entry.Cell.y,
                                  Json(kUp * entry.Yaw)));
  }
  for (const SpawnGrid::Cell& cell : grid.Cells) {
    cells.push_back(fmt::format("[{:d}, {}]", cell.Usable, Json(cell.Height)));
  }
  return fmt::format(R"({{"class": "EnvironmentExtraData", "EntryPoints": {}, "Grid": {{
"Origin": {}, "XNormal": [1, 0, 0], "ZNormal": [0, 0, 1], "Rotation": [0, 0, 0],
"Scale": {}, "Width": {}, "Depth": {}, "CellProps": {}}}}})",
                     Lines(entries), Json(Vec3(grid.Origin.x, 0, grid.Origin.y)), Json(grid.CellSize), grid.Size.x,
                     grid.Size.y, Lines(cells));
}

Model GroundModel(const std::vector<Solid>& solids) {
  Mesh ground{.Material = "Toy"};
  for (const Solid& solid : solids) {
    if (!solid.Ground) continue;
    for (const Triangle& triangle : solid.Triangles) {
      // One flat normal per triangle, so corners are not shared between triangles.
      const Vec3 normal = Direction(glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]));
      // Casts try every triangle, and none of them is looking for an underside.
      if (normal.y < -0.5f) continue;
      for (const Vec3 corner : triangle) {
        // Taken before the vertex is added, so the count is that vertex's index.
        ground.Indices.push_back(static_cast<uint32_t>(ground.Vertices.size()));
        ground.Vertices.push_back({.Position = corner, .Normal = normal});
      }
    }
  }
  return {.Nodes = {{.Name = "Ground", .Meshes = {std::move(ground)}}}};
}

}  // namespace tandemere::bake
