#include "tools/bake/Model/Model.h"

#include <algorithm>

#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Model/PartMesh.h"

namespace tandemere::bake {

namespace {

/// Makes `origin` the model's zero, for a part that is drawn in place on a figure but hangs from one of its bones.
void MoveOrigin(Model& model, Vec3 origin) {
  for (ModelNode& node : model.Nodes) {
    if (node.Parent >= 0) node.Position -= origin;
    for (Mesh& mesh : node.Meshes) {
      for (Vertex& vertex : mesh.Vertices) vertex.Position -= origin;
    }
  }
}

}  // namespace

Model BuildModel(const Value& recipe, const std::string& name) {
  Model model;
  model.Nodes.emplace_back().Name = name;
  if (recipe["rig"]) {
    const Value rig = recipe["rig"].Follow();
    model.Rig = ReadRig(rig);
    model.BlendShapes = ReadBlendShapes(rig["blendShapes"], model.Rig);
  }
  std::ranges::move(ReadBlendShapes(recipe["blendShapes"], model.Rig), std::back_inserter(model.BlendShapes));

  PartAssembler(model).Add(recipe);
  BakeOcclusion(model, recipe["occlusion"]);
  if (const Value origin = recipe["origin"]) {
    if (recipe["rig"] || recipe["blendShapes"] || !model.Solids.empty()) {
      origin.Fail("cannot go with a rig, blend shapes or solid parts");
    }
    MoveOrigin(model, origin.Triple());
  }
  // glTF has no empty mesh, so a recipe that draws nothing gets one triangle of no size.
  if (Merged(model).Indices.empty())
    model.Nodes[0].Meshes.push_back(
        {recipe["material"].Text(Style().Material), {{.Normal = kUp, .Weights = {1, 0, 0, 0}}}, {0, 0, 0}});
  for (ModelNode& node : model.Nodes) {
    std::ranges::stable_partition(node.Meshes, [](const Mesh& mesh) { return !IsSeeThrough(mesh.Material); });
  }
  return model;
}

namespace {

constexpr int kRays = 48;

/// What a fully enclosed vertex is multiplied by at strength 1: warm rather than black, which would look like dirt.
constexpr Vec3 kShadow{0.30f, 0.17f, 0.24f};

/// Directions around +z, denser towards it in the way that light from them counts.
std::vector<Vec3> Hemisphere() {
  const float golden_angle = kPi * (3 - std::sqrt(5.0f));
  std::vector<Vec3> directions;
  for (int i = 0; i < kRays; ++i) {
    const float spread = (static_cast<float>(i) + 0.5f) / kRays, angle = static_cast<float>(i) * golden_angle;
    directions.emplace_back(Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(spread), std::sqrt(1 - spread));
  }
  return directions;
}

/// Where to measure each vertex's light: slid along the surface towards the triangles that it colours. The corners of
/// a wall lie in the darkest crevices, and measuring right there would darken the whole wall.
std::vector<Vec3> SamplePoints(const Mesh& mesh) {
  std::vector<Vec4> sums(mesh.Vertices.size(), Vec4(0));
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
    const auto [a, b, c] = mesh.TriangleAt(i);
    const Vec4 weighted_centre = Vec4((a + b + c) / 3.0f, 1) * glm::length(glm::cross(b - a, c - a));
    for (size_t corner = 0; corner < 3; ++corner) sums[mesh.Indices[i + corner]] += weighted_centre;
  }
  std::vector<Vec3> points;
  for (size_t i = 0; i < sums.size(); ++i) {
    const Vertex& vertex = mesh.Vertices[i];
    const Vec3 slide = sums[i].w > 0 ? Vec3(sums[i]) / sums[i].w - vertex.Position : Vec3(0);
    points.push_back(vertex.Position + slide - vertex.Normal * std::min(glm::dot(slide, vertex.Normal), 0.0f));
  }
  return points;
}

float Blocked(Vec3 point, Vec3 normal, const RayCaster& caster, float reach) {
  static const std::vector<Vec3> directions = Hemisphere();
  const Vec3 tangent = Perpendicular(normal);
  const Mat3 frame(tangent, glm::cross(normal, tangent), normal);
  const Vec3 origin = point + normal * (reach * 0.02f);
  float blocked = 0;
  for (const Vec3 local : directions) {
    const Vec3 direction = frame * local;
    const auto hit = caster.Cast(origin, direction, reach);
    if (!hit) continue;
    // Parts are pushed into each other, so many vertices are buried. Full darkness there would bleed into view.
    const bool buried = glm::dot(hit->Normal, direction) > 0;
    const float distance = hit->Distance / reach;
    blocked += (1 - distance * distance) * (buried ? 0.5f : 1.0f);
  }
  return blocked / kRays;
}

void Darken(Mesh& mesh, const RayCaster& caster, float reach, float strength) {
  const std::vector<Vec3> points = SamplePoints(mesh);
  for (size_t i = 0; i < points.size(); ++i) {
    Vertex& vertex = mesh.Vertices[i];
    if (vertex.Shade == 0) continue;
    const float darkness = std::min(Blocked(points[i], vertex.Normal, caster, reach) * strength * vertex.Shade, 1.0f);
    vertex.Paint.Color *= Vec4(glm::mix(Vec3(1), kShadow, darkness), 1);
  }
}

std::vector<Triangle> Blockers(const Model& model, const Value& neighbours) {
  std::vector<Triangle> blockers = TrianglesOf(neighbours ? BuildAlone(neighbours) : Mesh());
  for (const ModelNode& node : model.Nodes) {
    for (const Mesh& mesh : node.Meshes) {
      if (IsSeeThrough(mesh.Material)) continue;
      for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        if (!mesh.Vertices[mesh.Indices[i]].Decal) blockers.push_back(mesh.TriangleAt(i));
      }
    }
  }
  return blockers;
}

}  // namespace

void BakeOcclusion(Model& model, const Value& settings) {
  constexpr float kLongestDefaultReach = 1.5f;
  settings.AllowOnly({"strength", "reach", "beside"});
  const float strength = settings["strength"].Float(0.6f);
  std::vector<Triangle> blockers = Blockers(model, settings["beside"]);
  if (strength == 0 || blockers.empty()) return;

  Bounds extent;
  for (const Triangle& triangle : blockers) {
    for (const Vec3 corner : triangle) extent.Add(corner);
  }
  const float reach = settings["reach"].Positive(std::min(glm::length(extent.Size()) / 4, kLongestDefaultReach));
  const RayCaster caster(std::move(blockers));
  for (ModelNode& node : model.Nodes) {
    for (Mesh& mesh : node.Meshes) {
      if (!IsSeeThrough(mesh.Material) && mesh.Material != "Glow") Darken(mesh, caster, reach, strength);
    }
  }
}

}  // namespace tandemere::bake
