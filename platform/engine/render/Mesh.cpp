/*
 * Checks mesh data when a mesh is made, then derives from it any missing normals, the bounds and
 * how far each bone's vertices spread. The checks come first because the later steps index
 * positions and bones without testing them. Morphing adds weighted shapes to a copy of the data
 * and passes it to the same constructor, so the result is checked and measured afresh.
 */
#include "platform/engine/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "platform/core/Errors.h"

namespace tandemere::engine {
namespace {

void Check(bool holds, const MeshData& data, std::string_view fault) {
  if (!holds) throw core::ArgumentError(fmt::format("Mesh \"{}\": {}", data.Name, fault));
}

void ValidateChannels(const MeshData& data) {
  const auto fits = [&](const auto& channel) { return channel.empty() || channel.size() == data.Positions.size(); };
  Check(fits(data.Normals) && fits(data.Tangents) && fits(data.Colors) && fits(data.Skin) && fits(data.Parts) &&
            std::ranges::all_of(data.Uvs, fits),
        data, "its vertex channels differ in length");
  for (const BlendShape& shape : data.BlendShapes) {
    Check(fits(shape.Positions) && fits(shape.Normals), data, "a blend shape doesn't match its vertices");
  }
}

void ValidateTriangles(const MeshData& data) {
  Check(std::ranges::all_of(data.Indices, [&](uint32_t index) { return index < data.Positions.size(); }), data,
        "an index is beyond its vertices");
  for (const SubMesh& part : data.SubMeshes) {
    // Widened before adding, so that where size_t has 64 bits two large values can't wrap round to
    // a small sum.
    Check(size_t{part.FirstIndex} + part.IndexCount <= data.Indices.size(), data, "a sub-mesh is beyond its indices");
    Check(part.IndexCount % 3 == 0, data, "a sub-mesh isn't whole triangles");
  }
}

void ValidateSkin(const MeshData& data) {
  Check(data.BindPoses.size() <= Mesh::kMaxBones, data, fmt::format("it has more than {} bones", Mesh::kMaxBones));
  for (const BoneWeights& vertex : data.Skin) {
    // All four bones count, even those of zero weight, so unused places must also name a bone that
    // exists.
    Check(std::ranges::max(vertex.Bones) < data.BindPoses.size(), data, "a vertex names a bone with no bind pose");
  }
}

Vec3 NormalizeOrUp(const Vec3& vector) {
  const float length = glm::length(vector);
  // A vertex in no triangle, or one whose faces cancel out, has a sum of zero, which can't be
  // divided by its length.
  return length > 1e-12f ? vector / length : Vec3(0, 1, 0);
}

std::vector<Vec3> NormalsOfTriangles(const MeshData& data) {
  std::vector<Vec3> normals(data.Positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < data.Indices.size(); i += 3) {
    const uint32_t a = data.Indices[i], b = data.Indices[i + 1], c = data.Indices[i + 2];
    // Left at its full length, which is twice the triangle's area, so larger triangles weigh more
    // in a shared vertex's normal.
    const Vec3 face = glm::cross(data.Positions[b] - data.Positions[a], data.Positions[c] - data.Positions[a]);
    for (const uint32_t corner : {a, b, c}) normals[corner] += face;
  }
  std::ranges::transform(normals, normals.begin(), NormalizeOrUp);
  return normals;
}

std::vector<Mesh::BoneReach> MeasureBoneReaches(const MeshData& data) {
  // Two passes over the vertices, the box of each bone's and then the farthest from its centre, and no lists.
  const size_t bones = data.BindPoses.size();
  std::vector<Vec3> low(bones, Vec3(kInfinity)), high(bones, Vec3(-kInfinity));
  const auto each_moved = [&](auto&& visit) {
    for (size_t vertex = 0; vertex < data.Skin.size(); ++vertex) {
      const BoneWeights& skin = data.Skin[vertex];
      for (int i = 0; i < 4; ++i) {
        if (skin.Weights[i] > 0) visit(skin.Bones[static_cast<size_t>(i)], data.Positions[vertex]);
      }
    }
  };
  each_moved([&](size_t bone, const Vec3& point) {
    low[bone] = glm::min(low[bone], point);
    high[bone] = glm::max(high[bone], point);
  });
  std::vector<Mesh::BoneReach> reaches(bones);
  for (uint32_t bone = 0; bone < bones; ++bone) {
    // A bone that moves nothing still has its low corner above its high one. It gets a zero
    // centre, and the radius of -1 marks it for removal below.
    reaches[bone] = {low[bone].x <= high[bone].x ? Bounds::FromCorners(low[bone], high[bone]).Center : kZero, -1, bone};
  }
  each_moved([&](size_t bone, const Vec3& point) {
    reaches[bone].Radius = std::max(reaches[bone].Radius, glm::distance(point, reaches[bone].Center));
  });
  // A bone with a single vertex has radius 0 and stays. After this a reach's place in the list no
  // longer tells its bone, which is why each carries the index.
  std::erase_if(reaches, [](const Mesh::BoneReach& reach) { return reach.Radius < 0; });
  return reaches;
}

uint8_t CountBonesPerVertex(const MeshData& data) {
  uint8_t count = 0;
  for (const BoneWeights& vertex : data.Skin) {
    // Judged by place, not by how many weights are set: anything in z or w means 4, so three bones
    // count as 4 too.
    if (vertex.Weights.z > 0 || vertex.Weights.w > 0) return 4;
    count = std::max<uint8_t>(count, vertex.Weights.y > 0 ? 2 : 1);
  }
  return count;
}

void AddScaled(std::vector<Vec3>& values, const std::vector<Vec3>& deltas, float scale) {
  for (size_t i = 0; i < deltas.size(); ++i) values[i] += deltas[i] * scale;
}

}  // namespace

Mesh::Mesh(MeshData data) : data_(std::move(data)) {
  static std::atomic<uint64_t> made = 0;
  serial_ = ++made;
  // Done before the checks, so that the default sub-mesh must also be whole triangles.
  if (data_.SubMeshes.empty()) data_.SubMeshes.push_back({0, static_cast<uint32_t>(data_.Indices.size())});
  ValidateChannels(data_);
  ValidateTriangles(data_);
  ValidateSkin(data_);
  if (data_.Normals.empty()) data_.Normals = NormalsOfTriangles(data_);
  bounds_ = Bounds::Around(data_.Positions);
  bones_per_vertex_ = CountBonesPerVertex(data_);
  bone_reaches_ = MeasureBoneReaches(data_);
}

std::optional<size_t> Mesh::FindBlendShape(std::string_view name) const {
  const auto found = std::ranges::find(data_.BlendShapes, name, &BlendShape::Name);
  if (found == data_.BlendShapes.end()) return std::nullopt;
  return static_cast<size_t>(found - data_.BlendShapes.begin());
}

Mesh Mesh::Morphed(std::span<const float> weights) const {
  MeshData morphed = data_;
  // Takes the shapes out of the copy, so the new mesh has none and can't be morphed again.
  const std::vector<BlendShape> shapes = std::exchange(morphed.BlendShapes, {});
  for (size_t i = 0; i < std::min(weights.size(), shapes.size()); ++i) {
    if (weights[i] == 0) continue;
    // A weight of 50 adds half of each delta. A shape without normals adds nothing to them in the
    // next line.
    AddScaled(morphed.Positions, shapes[i].Positions, weights[i] / 100);
    AddScaled(morphed.Normals, shapes[i].Normals, weights[i] / 100);
  }
  // Adding deltas changes the normals' lengths, so they are brought back to 1. They aren't worked
  // out again from the moved triangles.
  std::ranges::transform(morphed.Normals, morphed.Normals.begin(), NormalizeOrUp);
  return Mesh(std::move(morphed));
}

}  // namespace tandemere::engine
