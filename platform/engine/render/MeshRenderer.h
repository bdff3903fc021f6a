#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::engine {

struct DrawMemo;

/// Draws a mesh, each sub-mesh with the material of the same index. Sub-meshes beyond the materials are left out, and
/// materials beyond the sub-meshes draw the last one again.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  static void Describe(Fields<MeshRenderer>& fields);

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  /// Null draws nothing. The materials and the blend shape weights stay.
  virtual void SetMesh(std::shared_ptr<Mesh> mesh);

  /// From 0 to 100, by the blend shape's index in the mesh. Setting one that the mesh lacks throws.
  float GetBlendShapeWeight(size_t index) const { return index < weights_.size() ? weights_[index] : 0; }
  void SetBlendShapeWeight(size_t index, float weight);

  std::optional<Bounds> WorldBounds() const override;

 protected:
  /// The mesh with its blend shapes applied, or null.
  const Mesh* Shaped() const;

  std::optional<Bounds> Prepare(SkinPoses& poses) override;

  /// Set while preparing a view.
  uint32_t skin_row_;

 private:
  void ReadMesh(const core::Node& path, const FieldContext& context);
  void ReadWeights(const core::Node& weights, const FieldContext& context);
  void Submit(const View& view, DrawList& draws, const DrawPlace& place) final;
  void SubmitShadow(DrawList& draws) final;
  void AddDraws(DrawList& draws, const DrawPlace& place, bool opaque_only) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;
  /// Weights seldom change, so they are applied once here and not to every vertex of every frame.
  mutable std::unique_ptr<Mesh> shaped_;
  mutable bool shape_stale_ = false;
  /// For each material, of its draw in colour and in the shadows.
  mutable std::vector<std::unique_ptr<DrawMemo>> memos_;
};

/// Draws a mesh that bones bend. Its extent is always that of the posed mesh.
class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  using BoneList = std::vector<Handle<SceneObject>>;

  static void Describe(Fields<SkinnedMeshRenderer>& fields);

  /// In the order of the mesh's bind poses.
  const BoneList& Bones() const { return bones_; }
  void SetBones(BoneList bones);
  /// Finds the bones below `root` by the names that the mesh gives them, now and for each later mesh.
  void SetSkeleton(SceneObject& root);

  void SetMesh(std::shared_ptr<Mesh> mesh) override;
  std::optional<Bounds> WorldBounds() const override;

 private:
  std::optional<Bounds> Prepare(SkinPoses& poses) override;
  void FindBones();

  BoneList bones_;
  Handle<SceneObject> skeleton_;
};

}  // namespace tandemere::engine
