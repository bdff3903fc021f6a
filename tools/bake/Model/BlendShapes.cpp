/*
 * Reads blend shapes from a recipe and applies them to points and vertices. A shape joins bulges,
 * which act on regions of space, with a girth factor for each bone. Reshaped adds both effects and
 * derives the new normal from the moved surface.
 */
#include "tools/bake/Model/BlendShapes.h"

namespace tandemere::bake {
namespace {

void AddBulge(const Value& value, std::vector<Bulge>& bulges) {
  value.AllowOnly({"at", "reach", "scale", "move", "mirror"});
  const Bulge bulge{value["at"].Triple(), value["reach"].Triple(), value["scale"].Triple(Vec3(1)),
                    value["move"].Triple(Vec3(0))};
  // Displacement divides by the reach, so zero can't be let through.
  if (glm::any(glm::lessThanEqual(bulge.Reach, Vec3(0)))) value["reach"].Fail("must be above 0");
  bulges.push_back(bulge);
  const Vec3 flip(-1, 1, 1);
  // The twin lies across the plane x = 0, so only the centre and the move change sign in x.
  if (value["mirror"].Bool(false)) bulges.push_back({bulge.Centre * flip, bulge.Reach, bulge.Scale, bulge.Move * flip});
}

void AddGirth(const Value& value, const Rig& rig, std::vector<float>& girth) {
  value.AllowOnly({"bones", "girth"});
  for (const Value& name : value["bones"].OneOrMany()) {
    const int bone = rig.Find(name.Text(), name);
    // Sets the opposite bone too, so naming one side is enough. A later change to the same bone
    // replaces this one.
    girth[bone] = girth[rig.Opposite(bone)] = value["girth"].Positive();
  }
}

}  // namespace

std::vector<BlendShape> ReadBlendShapes(const Value& shapes, const Rig& rig) {
  std::vector<BlendShape> result;
  for (const auto& [name, changes] : shapes.Members()) {
    // A girth of 1 leaves a bone's surroundings as they are.
    BlendShape shape{name, {}, std::vector<float>(rig.Bones.size(), 1)};
    for (const Value& change : changes.Items()) {
      if (change["girth"]) {
        AddGirth(change, rig, shape.Girth);
      } else {
        AddBulge(change, shape.Bulges);
      }
    }
    result.push_back(std::move(shape));
  }
  return result;
}

std::vector<Bulge> ReadBulges(const Value& list) {
  std::vector<Bulge> bulges;
  for (const Value& value : list.Items()) AddBulge(value, bulges);
  return bulges;
}

Vec3 Displacement(const std::vector<Bulge>& bulges, Vec3 point) {
  Vec3 sum(0);
  for (const Bulge& bulge : bulges) {
    const Vec3 offset = point - bulge.Centre;
    // Strength falls from 1 at the centre to 0 at the reach. Halfway out it is 0.5, so a scale of
    // 1.2 moves a point at offset 0.1 by 0.1 * 0.2 * 0.5 = 0.01.
    const float strength = 1 - glm::smoothstep(0.0f, 1.0f, glm::length(offset / bulge.Reach));
    sum += (offset * (bulge.Scale - 1.0f) + bulge.Move) * strength;
  }
  return sum;
}

Vertex Reshaped(const Vertex& vertex, const BlendShape& shape, const Rig& rig) {
  const auto moved = [&](Vec3 point) {
    Vec3 result = point + Displacement(shape.Bulges, point);
    for (int slot = 0; slot < 4; ++slot) {
      // Skipped before the joint is used as an index, so a vertex without weights needs no bones.
      if (vertex.Weights[slot] == 0) continue;
      const Bone& bone = rig.Bones[vertex.Joints[slot]];
      const Vec3 outwards = point - NearestOnSegment(point, bone.Position, bone.Tip);
      result += outwards * (shape.Girth[vertex.Joints[slot]] - 1) * vertex.Weights[slot];
    }
    return result;
  };
  // The new normal comes from moving a tiny triangle that lies in the surface.
  constexpr float kStep = 0.002f;
  // Crossing first with second gives back the old normal's direction, so an unmoved surface keeps
  // its normal.
  const Vec3 first = Perpendicular(vertex.Normal) * kStep, second = glm::cross(vertex.Normal, first);
  Vertex result = vertex;
  result.Position = moved(vertex.Position);
  result.Normal = Direction(
      glm::cross(moved(vertex.Position + first) - result.Position, moved(vertex.Position + second) - result.Position));
  return result;
}

}  // namespace tandemere::bake
