/*
 * Builds a triangle mesh whose faces refer to shared points, and derives its normals. Triangles
 * and quads go through Join, which gives corners in the same small grid cell one index, and Divide
 * uses it too, so that faces on both sides of a cut edge get the same midpoint. The normals are
 * sums over the faces around a point, kept apart by patch in CornerNormals and taken together in
 * PointNormals.
 */
#include "tools/bake/Geometry/Surface.h"

#include <algorithm>
#include <cmath>

namespace tandemere::bake {
namespace {

/// Points closer than this are one point.
constexpr float kJoinDistance = 2e-5f;

}  // namespace

// The key is the point's cell on a grid of kJoinDistance: x of 0.000038 and 0.000042 give 1.9 and
// 2.1, both cell 2. The first point to arrive keeps its coordinates.
int Surface::Join(Vec3 point) {
  const Vec3 cell = point / kJoinDistance;
  const std::array key{std::lround(cell.x), std::lround(cell.y), std::lround(cell.z)};
  const auto [entry, added] = joined_.try_emplace(key, static_cast<int>(Points.size()));
  if (added) Points.push_back(point);
  return entry->second;
}

void Surface::AddTriangle(Vec3 a, Vec3 b, Vec3 c, int band, int wedge, int patch) {
  const std::array corners{Join(a), Join(b), Join(c)};
  // The test compares joined indices, so corners that fell into one cell count as equal even if
  // their coordinates differ slightly.
  if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) return;
  Faces.push_back({corners, band, wedge, patch});
}

void Surface::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int band, int wedge, int patch) {
  // The shorter diagonal follows the form best. Ties go by side, so that a symmetrical shape shades symmetrically.
  const float difference = glm::distance(a, c) - glm::distance(b, d);
  const bool through_first = std::abs(difference) > kJoinDistance ? difference < 0 : (a + c).x > 0;
  // The corners run around the quad, so the cut gives abc and acd, or abd and bcd, all with the
  // quad's winding. If two neighbouring corners coincide, AddTriangle drops one half and the other
  // remains.
  AddTriangle(a, b, through_first ? c : d, band, wedge, patch);
  AddTriangle(through_first ? a : b, c, d, band, wedge, patch);
}

// `length` has to be well above kJoinDistance, or a midpoint would join one end of its own edge
// and the halving would get nowhere.
void Surface::Divide(float length) {
  std::vector<Face> pending = std::move(Faces);
  Faces.clear();
  while (!pending.empty()) {
    Face face = pending.back();
    pending.pop_back();
    const auto edge = [&](int i) { return glm::distance(Points[face.Corners[i]], Points[face.Corners[(i + 1) % 3]]); };
    const int longest = std::ranges::max({0, 1, 2}, {}, edge);
    if (edge(longest) <= length) {
      Faces.push_back(face);
      continue;
    }
    // Whether an edge is cut depends on that edge alone, so neighbours agree and no cracks open.
    const int next = (longest + 1) % 3;
    const int middle = Join((Points[face.Corners[longest]] + Points[face.Corners[next]]) * 0.5f);
    // Each half keeps two old corners in their order, so winding, band, wedge and patch carry
    // over. Both go back on the list, as their other edges may still be too long.
    for (const int replaced : {longest, next}) {
      pending.push_back(face);
      pending.back().Corners[replaced] = middle;
    }
  }
}

void Surface::Facet() {
  int patch = 0;
  for (Face& face : Faces) face.Patch = patch++;
}

Vec3 Surface::WeightedNormal(const Face& face, int corner) const {
  const Vec3 origin = Points[face.Corners[corner]];
  const Vec3 first = Points[face.Corners[(corner + 1) % 3]] - origin;
  const Vec3 second = Points[face.Corners[(corner + 2) % 3]] - origin;
  // Weighting by area keeps the broad faces of a rounded box flat; by angle, hides how quads were cut.
  const Vec3 area = glm::cross(first, second);
  // The cross product is twice the area long: legs of 1 and 2 at a right angle give 2 times 1.57.
  // A face without area adds nothing.
  return area * std::atan2(glm::length(area), glm::dot(first, second));
}

std::vector<std::array<Vec3, 3>> Surface::CornerNormals() const {
  // Keyed by point and patch, so a point where two patches meet gets a separate normal for each.
  // All faces must be summed before the second loop reads any of them.
  std::map<std::pair<int, int>, Vec3> sums;
  for (const Face& face : Faces) {
    for (int i = 0; i < 3; ++i) {
      sums.try_emplace({face.Corners[i], face.Patch}, 0).first->second += WeightedNormal(face, i);
    }
  }
  std::vector<std::array<Vec3, 3>> normals;
  for (const Face& face : Faces) {
    auto& corners = normals.emplace_back();
    for (int i = 0; i < 3; ++i) corners[i] = Direction(sums.at({face.Corners[i], face.Patch}));
  }
  return normals;
}

std::vector<Vec3> Surface::PointNormals() const {
  std::vector<Vec3> normals(Points.size(), Vec3(0));
  for (const Face& face : Faces) {
    for (int i = 0; i < 3; ++i) normals[face.Corners[i]] += WeightedNormal(face, i);
  }
  for (Vec3& normal : normals) normal = Direction(normal);
  return normals;
}

Bounds Surface::Extent() const {
  Bounds bounds;
  for (const Vec3 point : Points) bounds.Add(point);
  return bounds;
}

}  // namespace tandemere::bake
