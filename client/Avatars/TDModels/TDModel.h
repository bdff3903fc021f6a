#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::engine {
class Material;
}  // namespace tandemere::engine

namespace tandemere::client {

/// A colour under its id, such as "Skin".
struct TDColorProperty {
  std::string ColorID;
  engine::Color Value = engine::kClear;

  bool operator==(const TDColorProperty&) const = default;
};

/// A number under its id, nominally from 0 to 1.
struct TDFloatProperty {
  std::string FloatID;
  float Value = 0;

  bool operator==(const TDFloatProperty&) const = default;
};

/// A material under its id.
struct TDMaterialProperty {
  std::string MaterialID;
  std::shared_ptr<engine::Material> Value;
};

/// Values by their ids.
template <class T>
using ByID = std::map<std::string, T, std::less<>>;

/// The colours and blend-shape weights to give a model. Fill the lists and call `Init`; meshes read the dictionaries.
struct TDLiveMeshContext {
  std::vector<TDColorProperty> ColorsList;
  std::vector<TDFloatProperty> FloatsList;
  std::vector<TDMaterialProperty> MaterialsList;
  ByID<engine::Color> ColorsDict;
  ByID<float> FloatsDict;
  ByID<std::shared_ptr<engine::Material>> MaterialsDict;

  /// Throws ArgumentError when a list holds an id twice.
  void Init();
};

/// A weight from 0 to 1 for each of the body's blend shapes, in the meshes' order: curvy slim, fat and strong, then
/// straight default, slim, fat and strong.
using BodyShapeWeights = std::array<float, 7>;

/// The builds at the corners of a cube, between which both avatar generations interpolate. A corner's number is 4 for
/// the extreme size + 2 for muscles + 1 for no curves.
using BodyShapeCube = std::array<BodyShapeWeights, 8>;

// clang-format off
/// The bodies from middle size up.
inline constexpr BodyShapeCube kLargeBodies{{
    {0, 0,    0,    0, 0, 0,    0},
    {0, 0,    0,    1, 0, 0,    0},
    {0, 0,    1,    0, 0, 0,    0},
    {0, 0,    0,    0, 0, 0,    1},
    {0, 1,    0,    0, 0, 0,    0},
    {0, 0,    0,    0, 0, 1,    0},
    {0, 0.6f, 0.6f, 0, 0, 0,    0},
    {0, 0,    0,    0, 0, 0.6f, 0.6f},
}};

/// The bodies below middle size. The generations differ in `slim`: how slim the smallest curvy body is.
constexpr BodyShapeCube SmallBodies(float slim) {
  return {{
      {0,    0, 0,    0, 0,    0, 0},
      {0,    0, 0,    1, 0,    0, 0},
      {0,    0, 1,    0, 0,    0, 0},
      {0,    0, 0,    0, 0,    0, 1},
      {slim, 0, 0,    0, 0,    0, 0},
      {0,    0, 0,    0, 1,    0, 0},
      {0.6f, 0, 0.6f, 0, 0,    0, 0},
      {0,    0, 0,    0, 0.6f, 0, 0.6f},
  }};
}
// clang-format on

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

/// The top component of a recolourable part of an avatar or of the room.
class TDModel final : public Component {
 public:
  static void Describe(Fields<TDModel>& fields);

  /// The authored list, or else the meshes on and below this object that belong to no nested model.
  const std::vector<Handle<TDMesh>>& Meshes() const;

  /// Generates its own meshes, but not those of its child models.
  void GenerateWithContext(const TDLiveMeshContext& context);
  void CleanUp();

  /// These two reach the child models too.
  void ApplyMaterial(const std::shared_ptr<Material>& material);
  void RestoreMaterials();

  void ApplyVisibility(const ByID<bool>& visibility);
  void ApplyVisibility(std::string_view color_id, bool visible);

  /// A model set fills these two in for the models that it makes.
  std::string ModelID;
  std::string CategoryID;
  /// Whether its skinned meshes are bound to the avatar's shared skeleton.
  bool UseCommonBones = true;
  std::vector<Handle<TDModel>> ChildModels;

 private:
  mutable std::optional<std::vector<Handle<TDMesh>>> meshes_;
};

}  // namespace tandemere::client
