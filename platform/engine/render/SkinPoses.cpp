/*
 * Works out bone matrices for skinned meshes and uses them to bound or place the meshes' vertices.
 * Pose returns the row of a skeleton that it already knows, or has Append add one to the shared
 * rows. Callers hand that row back to Enclose and Positions, which reach the matrices through
 * Move. Clear empties the rows and the lookups together, so no row number may be kept past it.
 */
#include "platform/engine/render/SkinPoses.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {
namespace {

/// A pose begins at a multiple of 256 bytes, the strictest alignment that a device may ask of a uniform range.
constexpr size_t kRowAlignment = 256 / sizeof(Vec4);

// Compares the objects that the handles lead to, so parts that keep separate lists of the same
// bones still share a pose.
bool SameBones(SkinPoses::Bones a, SkinPoses::Bones b) {
  return std::ranges::equal(a, b, [](const auto& left, const auto& right) { return left.Get() == right.Get(); });
}

bool SameMatrices(std::span<const Mat4> a, std::span<const Mat4> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

}  // namespace

void SkinPoses::Clear() {
  rows_.clear();
  stretches_.clear();
  skeletons_.clear();
  first_bones_.clear();
}

uint32_t SkinPoses::Pose(const Mesh& mesh, Bones bones, const Mat4& rest) {
  const std::span<const Mat4> bind_poses = mesh.Data().BindPoses;
  const SceneObject* first = bones.empty() ? nullptr : bones.front().Get();
  // Without a first bone there is no key to look it up by, so such a pose is added anew at each
  // call and FirstBoneAt gives null for it.
  if (!first) return Append(bones, bind_poses, rest);

  for (auto [known, end] = skeletons_.equal_range(first); known != end; ++known) {
    const Skeleton& skeleton = known->second;
    if (SameBones(skeleton.Objects, bones) && SameMatrices(skeleton.BindPoses, bind_poses)) return skeleton.Row;
  }
  const uint32_t row = Append(bones, bind_poses, rest);
  skeletons_.emplace(first, Skeleton{bones, bind_poses, row});
  // Slots where no pose begins stay null. Ten bones fill rows 0 to 29, so the next pose begins at
  // row 32 and takes slot 2, and slot 1 is null. Rows only grow between clears, so this never cuts
  // slots off.
  first_bones_.resize(row / kRowAlignment + 1);
  first_bones_[row / kRowAlignment] = first;
  return row;
}

std::optional<uint32_t> SkinPoses::FindByFirstBone(const SceneObject* bone) const {
  const auto found = skeletons_.find(bone);
  return found == skeletons_.end() ? std::nullopt : std::optional(found->second.Row);
}

const SceneObject* SkinPoses::FirstBoneAt(uint32_t row) const {
  return row % kRowAlignment == 0 && row / kRowAlignment < first_bones_.size() ? first_bones_[row / kRowAlignment]
                                                                               : nullptr;
}

Bounds SkinPoses::Enclose(const Mesh& mesh, uint32_t pose) const {
  Vec3 low(kInfinity), high(-kInfinity);
  for (const Mesh::BoneReach& reach : mesh.BoneReaches()) {
    // Stretches run parallel to the rows, three for each bone, so both are found by the same
    // index.
    const float* stretch = &stretches_[pose + reach.Bone * 3];
    const Vec3 extents = Vec3(stretch[0], stretch[1], stretch[2]) * reach.Radius;
    const Vec3 center = Move(reach.Center, pose, reach.Bone);
    low = glm::min(low, center - extents);
    high = glm::max(high, center + extents);
  }
  return Bounds::FromCorners(low, high);
}

std::vector<Vec3> SkinPoses::Positions(const Mesh& mesh, uint32_t pose) const {
  const MeshData& data = mesh.Data();
  std::vector<Vec3> positions(data.Positions.size(), kZero);
  for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
    const BoneWeights& skin = data.Skin[vertex];
    for (int i = 0; i < 4; ++i) {
      // Weights are used as they are, so a vertex whose weights sum to less than 1 is drawn
      // towards the world's origin.
      positions[vertex] += Move(data.Positions[vertex], pose, skin.Bones[static_cast<size_t>(i)]) * skin.Weights[i];
    }
  }
  return positions;
}

uint32_t SkinPoses::Append(Bones bones, std::span<const Mat4> bind_poses, const Mat4& rest) {
  const size_t first = (rows_.size() + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  // Resizing may move the storage, so the pointers below are taken only afterwards.
  rows_.resize(first + 3 * bind_poses.size(), Vec4(0));
  stretches_.resize(first + 3 * bind_poses.size());
  Vec4* rows = rows_.data() + first;
  float* stretches = stretches_.data() + first;
  for (size_t i = 0; i < bind_poses.size(); ++i, rows += 3, stretches += 3) {
    const SceneObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
    // The top three rows of the bone's matrix times its bind pose, which are all that a vertex needs. Each sum is taken
    // in the order of a whole product's, so that the rows are the same to the bit.
    std::array<Vec3, 4> columns;
    if (bone) {
      const Mat4& world = bone->LocalToWorld();
      const Mat4& bind = bind_poses[i];
      for (int column = 0; column < 4; ++column) {
        columns[column] = Vec3(world[0]) * bind[column][0] + Vec3(world[1]) * bind[column][1] +
                          Vec3(world[2]) * bind[column][2] + Vec3(world[3]) * bind[column][3];
      }
    } else {
      for (int column = 0; column < 4; ++column) columns[column] = Vec3(rest[column]);
    }
    for (int row = 0; row < 3; ++row) {
      rows[row] = Vec4(columns[0][row], columns[1][row], columns[2][row], columns[3][row]);
      // The furthest that a linear map takes a unit sphere along an axis is the length of that
      // axis's row: 1 for any rotation, 2 for a uniform scale of 2. The fourth number is the
      // translation and is left out.
      stretches[row] = glm::length(Vec3(rows[row]));
    }
  }
  return static_cast<uint32_t>(first);
}

Vec3 SkinPoses::Move(const Vec3& point, uint32_t pose, uint32_t bone) const {
  const Vec4* rows = &rows_[pose + bone * 3];
  const Vec4 place(point, 1);
  return {glm::dot(rows[0], place), glm::dot(rows[1], place), glm::dot(rows[2], place)};
}

}  // namespace tandemere::engine
