#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/engine/render/Mesh.h"

namespace tandemere::engine {

class SceneObject;

/// The bone matrices of the skeletons in one view. The parts of a figure share their bones and bind poses, so each
/// skeleton is worked out once however many parts it moves.
class SkinPoses {
 public:
  using Bones = std::span<const core::Handle<SceneObject>>;

  void Clear();

  /// Returns the row at which the pose of `mesh` on `bones` begins. Both must stay as they are until `Clear`.
  /// A bone that is missing leaves its vertices where `rest` puts them.
  uint32_t Pose(const Mesh& mesh, Bones bones, const Mat4& rest);

  /// The first pose of a skeleton whose first bone that is, if any.
  std::optional<uint32_t> FindByFirstBone(const SceneObject* bone) const;
  /// The first bone of the pose that begins at that row, or null.
  const SceneObject* FirstBoneAt(uint32_t row) const;
  /// The first bones of the poses, some of them null.
  std::span<const SceneObject* const> FirstBones() const { return first_bones_; }

  /// Three rows for each bone, of the matrix that takes a vertex to the world.
  std::span<const Vec4> Rows() const { return rows_; }
  /// A quick, roomy box in the world around the posed mesh.
  Bounds Enclose(const Mesh& mesh, uint32_t pose) const;
  /// The world position of each vertex of the posed mesh.
  std::vector<Vec3> Positions(const Mesh& mesh, uint32_t pose) const;

 private:
  struct Skeleton {
    Bones Objects;
    std::span<const Mat4> BindPoses;
    uint32_t Row;
  };

  uint32_t Append(Bones bones, std::span<const Mat4> bind_poses, const Mat4& rest);
  Vec3 Move(const Vec3& point, uint32_t pose, uint32_t bone) const;

  std::vector<Vec4> rows_;
  /// For each row, how far a sphere of radius 1 reaches along that row's axis.
  std::vector<float> stretches_;
  /// By first bone.
  std::unordered_multimap<const SceneObject*, Skeleton> skeletons_;
  /// By the row at which each pose begins, over the row alignment.
  std::vector<const SceneObject*> first_bones_;
};

}  // namespace tandemere::engine
