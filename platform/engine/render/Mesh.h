#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/GpuCopy.h"

namespace tandemere::engine {

/// The bones that move a vertex, as indices into the bone list, with weights that add up to 1.
struct BoneWeights {
  std::array<uint8_t, 4> Bones{};
  Vec4 Weights{1, 0, 0, 0};
};

/// A named deformation: what each vertex gains at weight 100. `Normals` may be empty.
struct BlendShape {
  std::string Name;
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
};

/// A run of indices that is drawn with one material.
struct SubMesh {
  uint32_t FirstIndex = 0;
  uint32_t IndexCount = 0;
};

/// The contents of a mesh. Each vertex channel is either empty or as long as `Positions`.
struct MeshData {
  std::string Name;
  std::vector<Vec3> Positions;
  /// Worked out from the triangles when empty.
  std::vector<Vec3> Normals;
  std::vector<Vec4> Tangents;
  /// sRGB; white when empty.
  std::vector<Color32> Colors;
  /// Set 0 maps textures. Set 1 holds the weights of the two replacement colours in x and y.
  std::array<std::vector<Vec4>, 4> Uvs;
  std::vector<BoneWeights> Skin;
  /// For each bone, from the mesh's space to the bone's in the pose that the mesh was modelled in.
  std::vector<Mat4> BindPoses;
  /// For each bone, the name of its scene object. May be empty.
  std::vector<std::string> BoneNames;
  std::vector<BlendShape> BlendShapes;
  /// In a mesh that joins the parts of a figure, the part that each vertex belongs to.
  std::vector<uint8_t> Parts;
  /// Triangles, clockwise seen from the front.
  std::vector<uint32_t> Indices;
  /// One over all indices when empty.
  std::vector<SubMesh> SubMeshes;
};

/// Triangles to draw. A mesh never changes: to alter one, copy its `Data()` and make another.
class Mesh {
 public:
  static constexpr size_t kMaxBones = 64;

  /// A sphere, in the mesh's space, around all the vertices that one bone moves.
  struct BoneReach {
    Vec3 Center;
    float Radius;
    uint32_t Bone;
  };

  /// Throws when channels differ in length or an index, sub-mesh or bone is out of range.
  explicit Mesh(MeshData data);

  const MeshData& Data() const { return data_; }
  /// Tells this mesh from every other made in the process, even one made where it used to be.
  uint64_t Serial() const { return serial_; }
  /// Expires when the mesh is destroyed, for those that keep something made from it.
  std::weak_ptr<const void> Lifetime() const { return lifetime_; }
  const std::string& Name() const { return data_.Name; }
  size_t VertexCount() const { return data_.Positions.size(); }
  size_t SubMeshCount() const { return data_.SubMeshes.size(); }
  size_t BlendShapeCount() const { return data_.BlendShapes.size(); }
  std::optional<size_t> FindBlendShape(std::string_view name) const;
  bool IsSkinned() const { return !data_.Skin.empty(); }
  /// The most bones that move one vertex: 0, 1, 2 or 4. A shader that reads no more than it must is much cheaper.
  uint8_t BonesPerVertex() const { return bones_per_vertex_; }

  /// Around the vertices as modelled.
  const Bounds& GetBounds() const { return bounds_; }
  std::span<const BoneReach> BoneReaches() const { return bone_reaches_; }

  /// A copy, without blend shapes, in the shape that `weights` (0 to 100, by blend shape index) give.
  Mesh Morphed(std::span<const float> weights) const;

  GpuSlot& Gpu() const { return gpu_; }

 private:
  MeshData data_;
  uint64_t serial_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
  Bounds bounds_;
  std::vector<BoneReach> bone_reaches_;
  uint8_t bones_per_vertex_ = 0;
  mutable GpuSlot gpu_;
};

}  // namespace tandemere::engine
