#include "tools/bake/Model/Occlusion.h"

#include <algorithm>

#include "tools/bake/Model/PartAssembler.h"

namespace tandemere::bake {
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

float Blocked(const Vertex& vertex, const RayCaster& caster, float reach) {
  static const std::vector<Vec3> directions = Hemisphere();
  const Vec3 tangent = Perpendicular(vertex.Normal);
  const Mat3 frame(tangent, glm::cross(vertex.Normal, tangent), vertex.Normal);
  const Vec3 origin = vertex.Position + vertex.Normal * (reach * 0.02f);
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

Mesh Blockers(const Model& model, const Value& neighbours) {
  Mesh blockers = neighbours ? BuildAlone(neighbours) : Mesh();
  for (const ModelNode& node : model.Nodes) {
    for (const Mesh& mesh : node.Meshes) {
      if (!IsSeeThrough(mesh.Material)) Append(blockers, mesh);
    }
  }
  return blockers;
}

}  // namespace

void BakeOcclusion(Model& model, const Value& settings) {
  constexpr float kLongestDefaultReach = 1.5f;
  settings.AllowOnly({"strength", "reach", "beside"});
  const float strength = settings["strength"].Float(0.6f);
  const Mesh blockers = Blockers(model, settings["beside"]);
  if (strength == 0 || blockers.Vertices.empty()) return;

  Bounds extent;
  for (const Vertex& vertex : blockers.Vertices) extent.Add(vertex.Position);
  const float reach = settings["reach"].Positive(std::min(glm::length(extent.Size()) / 4, kLongestDefaultReach));
  const RayCaster caster(TrianglesOf(blockers));
  for (ModelNode& node : model.Nodes) {
    for (Mesh& mesh : node.Meshes) {
      if (IsSeeThrough(mesh.Material) || mesh.Material == "Glow") continue;
      for (Vertex& vertex : mesh.Vertices) {
        const float darkness = std::min(Blocked(vertex, caster, reach) * strength * vertex.Shade, 1.0f);
        vertex.Paint.Color *= Vec4(glm::mix(Vec3(1), kShadow, darkness), 1);
      }
    }
  }
}

}  // namespace tandemere::bake
