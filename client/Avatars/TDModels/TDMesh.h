#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDLiveMeshContext.h"
#include "client/Prelude.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::client {

/// One mesh of a model part: recolours it through the shader's two replacement colours, and sets its blend shapes.
/// Without a renderer every operation does nothing.
class TDMesh final : public Component {
 public:
  static void Describe(Fields<TDMesh>& fields);

  /// The authored renderer, or else the first on or below this object. May be null.
  MeshRenderer* GetRenderer() const;
  /// Null unless the renderer is a skinned one.
  SkinnedMeshRenderer* GetSkinnedRenderer() const { return dynamic_cast<SkinnedMeshRenderer*>(GetRenderer()); }
  bool IsSkinned() const { return GetSkinnedRenderer() != nullptr; }

  std::shared_ptr<Mesh> GetCurrentMesh() const;
  /// Stands in for the authored mesh until `CleanUpGeneratedMesh`.
  void SetCurrentMesh(std::shared_ptr<Mesh> mesh);
  /// In the mesh's own space; empty without one.
  Bounds GetBounds() const;

  /// Takes the colours "Skin" and `ColorID` and, when skinned, the blend shapes. What the context lacks stays as it is.
  void GenerateWithContext(const TDLiveMeshContext& context);
  /// Shows a copy of the authored mesh with that colour at every vertex.
  void GenerateRecolouredMesh(const Color& colour);
  void CleanUpGeneratedMesh();

  /// Puts the material into every slot, until `RestoreMaterials`.
  void ApplyMaterial(const std::shared_ptr<Material>& material);
  void RestoreMaterials();

  void SetVisible(bool visible);
  /// Both apply only what is given for this mesh's `ColorID`.
  void ApplyVisibility(const ByID<bool>& visibility);
  void ApplyVisibility(std::string_view color_id, bool visible);

  /// Whether its model generates it.
  bool LiveGenerate = true;
  std::string ColorID;

 private:
  mutable Handle<MeshRenderer> renderer_;
  /// The authored mesh, while another stands in for it.
  std::optional<std::shared_ptr<Mesh>> cached_mesh_;
  /// The renderer's own materials, while another is forced.
  std::optional<MaterialList> original_materials_;
};

}  // namespace tandemere::client
