#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDMesh.h"

namespace tandemere::client {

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
