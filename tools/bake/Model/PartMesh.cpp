#include "tools/bake/Model/PartMesh.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tandemere::bake {

namespace {

void AddBulge(const Value& value, std::vector<Bulge>& bulges) {
  value.AllowOnly({"at", "reach", "scale", "move", "mirror"});
  const Bulge bulge{value["at"].Triple(), value["reach"].Triple(), value["scale"].Triple(Vec3(1)),
                    value["move"].Triple(Vec3(0))};
  if (glm::any(glm::lessThanEqual(bulge.Reach, Vec3(0)))) value["reach"].Fail("must be above 0");
  bulges.push_back(bulge);
  const Vec3 flip(-1, 1, 1);
  if (value["mirror"].Bool(false)) bulges.push_back({bulge.Centre * flip, bulge.Reach, bulge.Scale, bulge.Move * flip});
}

void AddGirth(const Value& value, const Rig& rig, std::vector<float>& girth) {
  value.AllowOnly({"bones", "girth"});
  for (const Value& name : value["bones"].OneOrMany()) {
    const int bone = rig.Find(name.Text(), name);
    girth[bone] = girth[rig.Opposite(bone)] = value["girth"].Positive();
  }
}

}  // namespace

std::vector<BlendShape> ReadBlendShapes(const Value& shapes, const Rig& rig) {
  std::vector<BlendShape> result;
  for (const auto& [name, changes] : shapes.Members()) {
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
    const float strength = 1 - glm::smoothstep(0.0f, 1.0f, glm::length(offset / bulge.Reach));
    sum += (offset * (bulge.Scale - 1.0f) + bulge.Move) * strength;
  }
  return sum;
}

Vertex Reshaped(const Vertex& vertex, const BlendShape& shape, const Rig& rig) {
  const auto moved = [&](Vec3 point) {
    Vec3 result = point + Displacement(shape.Bulges, point);
    for (int slot = 0; slot < 4; ++slot) {
      if (vertex.Weights[slot] == 0) continue;
      const Bone& bone = rig.Bones[vertex.Joints[slot]];
      const Vec3 outwards = point - NearestOnSegment(point, bone.Position, bone.Tip);
      result += outwards * (shape.Girth[vertex.Joints[slot]] - 1) * vertex.Weights[slot];
    }
    return result;
  };
  // The new normal comes from moving a tiny triangle that lies in the surface.
  constexpr float kStep = 0.002f;
  const Vec3 first = Perpendicular(vertex.Normal) * kStep, second = glm::cross(vertex.Normal, first);
  Vertex result = vertex;
  result.Position = moved(vertex.Position);
  result.Normal = Direction(
      glm::cross(moved(vertex.Position + first) - result.Position, moved(vertex.Position + second) - result.Position));
  return result;
}

namespace {

/// Reads "amount" or [amount, feature size].
Vec2 ReadNoise(const Value& value, float default_size) {
  if (!value.IsList()) return {value.Float(0), default_size};
  const std::vector<Value> items = value.Items(2);
  return {items[0].Float(), items[1].Positive()};
}

float FeatureSize(const Surface& surface) { return glm::length(surface.Extent().Size()) / 5; }

void Roughen(Surface& surface, const Value& rough) {
  const Vec2 noise = ReadNoise(rough, FeatureSize(surface));
  const std::vector<Vec3> normals = surface.PointNormals();
  for (size_t i = 0; i < normals.size(); ++i) {
    surface.Points[i] += normals[i] * noise.x * Noise(surface.Points[i] / noise.y, rough.Seed());
  }
}

void TurnInsideOut(Mesh& mesh) {
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) std::swap(mesh.Indices[i + 1], mesh.Indices[i + 2]);
}

void AddBackFaces(Mesh& mesh) {
  Mesh back = mesh;
  TurnInsideOut(back);
  for (Vertex& vertex : back.Vertices) vertex.Normal = -vertex.Normal;
  Append(mesh, back);
}

void Place(Mesh& mesh, const Mat4& placement) {
  const Mat3 normal_placement = glm::transpose(glm::inverse(Mat3(placement)));
  for (Vertex& vertex : mesh.Vertices) {
    vertex.Position = TransformPoint(placement, vertex.Position);
    vertex.Normal = Direction(normal_placement * vertex.Normal);
  }
  if (glm::determinant(Mat3(placement)) < 0) TurnInsideOut(mesh);
}

}  // namespace

Surface BuildSurface(const ShapeKind& kind, const Value& part) {
  constexpr float kFinestDivision = 500;
  Surface surface = kind.Build(part);
  if (surface.Faces.empty()) part[kind.Key].Fail("the shape has no surface");
  if (const Value divide = part["divide"]) {
    if (glm::length(surface.Extent().Size()) / divide.Positive() > kFinestDivision) divide.Fail("is too fine");
    surface.Divide(divide.Positive());
  }
  const std::vector<Bulge> bulges = ReadBulges(part["bulges"]);
  for (Vec3& point : surface.Points) point += Displacement(bulges, point);
  if (part["rough"]) Roughen(surface, part["rough"]);
  return surface;
}

Mesh PaintSurface(const Surface& surface, const Style& style, const Value& part, const Mat4& placement) {
  const Bounds extent = surface.Extent();
  const Value mottle = part["mottle"];
  const Vec2 noise = ReadNoise(mottle, FeatureSize(surface));
  const bool textured = bool(part["quad"]);
  const auto normals = surface.CornerNormals();

  Mesh mesh{.Material = style.Material};
  std::map<std::tuple<int, int, int>, uint32_t> shared;
  for (size_t index = 0; index < surface.Faces.size(); ++index) {
    const Surface::Face& face = surface.Faces[index];
    const int stripe = style.StripeOf(face);
    for (int corner = 0; corner < 3; ++corner) {
      const auto [entry, added] = shared.try_emplace({face.Corners[corner], face.Patch, stripe}, mesh.Vertices.size());
      mesh.Indices.push_back(entry->second);
      if (!added) continue;
      const Vec3 point = surface.Points[face.Corners[corner]];
      Vertex& vertex = mesh.Vertices.emplace_back();
      vertex.Position = point;
      vertex.Normal = normals[index][corner];
      vertex.Shade = style.Shade;
      vertex.Paint = style.PaintAt(point, face, extent);
      vertex.Paint.Color *= Vec4(Vec3(1 + noise.x * Noise(point / noise.y, mottle.Seed())), 1);
      if (textured) vertex.Uv = Vec2(point - extent.Min) / Vec2(extent.Size());
    }
  }
  if (part["twoSided"].Bool(false)) AddBackFaces(mesh);
  Place(mesh, placement);
  return mesh;
}

bool LayOnto(Mesh& mesh, const Mesh& target, const RayCaster& caster, int axis) {
  Vec3 outwards(0);
  outwards[axis] = 1;
  float start = -kInfinity;
  for (const Vertex& vertex : target.Vertices) start = std::max(start, vertex.Position[axis] + 1);

  for (Vertex& vertex : mesh.Vertices) {
    Vec3 origin = vertex.Position;
    origin[axis] = start;
    const auto hit = caster.Cast(origin, -outwards);
    if (!hit) return false;
    // The target's smooth normal, so that a decal is lit exactly as what it lies on.
    Vec3 normal(0);
    for (int i = 0; i < 3; ++i) normal += target.Vertices[target.Indices[3 * hit->Index + i]].Normal * hit->Weights[i];
    normal = Direction(normal, outwards);
    vertex.Position = origin - outwards * hit->Distance + normal * vertex.Position[axis];
    vertex.Normal = Quat(outwards, normal) * vertex.Normal;
    vertex.Decal = true;
  }
  return true;
}

void BindToBones(Mesh& mesh, const std::vector<int>& bones, const Rig& rig) {
  // How quickly a bone lets go with distance: high enough that only the stretch around a joint bends.
  constexpr float kFalloff = 6;
  for (Vertex& vertex : mesh.Vertices) {
    std::vector<std::pair<float, int>> nearest;
    for (const int index : bones) {
      const Bone& bone = rig.Bones[index];
      const Vec3 on_bone = NearestOnSegment(vertex.Position, bone.Position, bone.Tip);
      nearest.emplace_back(std::max(glm::distance(vertex.Position, on_bone), 1e-4f), index);
    }
    std::ranges::sort(nearest);
    for (int slot = 0; slot < std::min<int>(4, std::ssize(nearest)); ++slot) {
      vertex.Joints[slot] = nearest[slot].second;
      vertex.Weights[slot] = std::pow(nearest[0].first / nearest[slot].first, kFalloff);
    }
    vertex.Weights /= glm::dot(vertex.Weights, Vec4(1));
  }
}

void Append(Mesh& mesh, const Mesh& addition) {
  const auto offset = static_cast<uint32_t>(mesh.Vertices.size());
  mesh.Vertices.insert(mesh.Vertices.end(), addition.Vertices.begin(), addition.Vertices.end());
  for (const uint32_t index : addition.Indices) mesh.Indices.push_back(index + offset);
}

std::vector<Triangle> TrianglesOf(const Mesh& mesh) {
  std::vector<Triangle> triangles;
  for (size_t i = 0; i < mesh.Indices.size(); i += 3) triangles.push_back(mesh.TriangleAt(i));
  return triangles;
}

}  // namespace tandemere::bake
