#include "tools/bake/Map/MapAssets.h"

#include <fmt/format.h>

#include <map>

#include "tools/bake/Model/Solids.h"

namespace tandemere::bake {
namespace {

/// The simulation reads fixed-point numbers from plain decimals.
std::string Json(float number) {
  std::string text = fmt::format("{:.4f}", number);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Json(Vec2 pair) { return fmt::format("[{}, {}]", Json(pair.x), Json(pair.y)); }
std::string Json(Vec3 triple) { return fmt::format("[{}, {}, {}]", Json(triple.x), Json(triple.y), Json(triple.z)); }

std::string Lines(const std::vector<std::string>& items) { return fmt::format("[\n{}\n]", fmt::join(items, ",\n")); }

std::string MeshFields(const Solid& solid) {
  std::map<std::string, size_t> known;
  std::vector<std::string> vertices;
  std::vector<size_t> indices;
  for (const Triangle& triangle : solid.Triangles) {
    for (const Vec3 corner : triangle) {
      const auto [entry, added] = known.try_emplace(Json(corner), vertices.size());
      if (added) vertices.push_back(entry->first);
      indices.push_back(entry->second);
    }
  }
  return fmt::format(R"("Mesh": {{"Vertices": [{}], "Triangles": [{}]}})", fmt::join(vertices, ", "),
                     fmt::join(indices, ", "));
}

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
  std::string text = "{";
  if (!solid.Name.empty()) text += fmt::format(R"("Name": {}, )", core::QuoteJson(solid.Name));
  if (!solid.Layer.empty()) text += fmt::format(R"("Layer": {}, )", core::QuoteJson(solid.Layer));
  if (solid.Trigger) text += R"("IsTrigger": true, )";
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
      const Vec3 normal = Direction(glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]));
      // Casts try every triangle, and none of them is looking for an underside.
      if (normal.y < -0.5f) continue;
      for (const Vec3 corner : triangle) {
        ground.Indices.push_back(static_cast<uint32_t>(ground.Vertices.size()));
        ground.Vertices.push_back({.Position = corner, .Normal = normal});
      }
    }
  }
  return {.Nodes = {{.Name = "Ground", .Meshes = {std::move(ground)}}}};
}

}  // namespace tandemere::bake
