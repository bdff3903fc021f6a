#include "client/Avatars/TDModels/TDModel.h"

#include "client/Avatars/TDModels/TDModelSet.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void TDModel::Describe(Fields<TDModel>& fields) {
  fields.Authored("ModelID", &TDModel::ModelID);
  fields.Authored("CategoryID", &TDModel::CategoryID);
  fields.Authored("UseCommonBones", &TDModel::UseCommonBones);
  fields.Authored("Meshes", &TDModel::meshes_);
  fields.Authored("ChildModels", &TDModel::ChildModels);
}

const std::vector<Handle<TDMesh>>& TDModel::Meshes() const {
  if (meshes_) return *meshes_;
  meshes_.emplace();
  for (TDMesh* mesh : Object().GetAllInChildren<TDMesh>(Search::IncludeInactive)) {
    if (mesh->Object().GetInParents<TDModel>() == this) meshes_->emplace_back(mesh);
  }
  return *meshes_;
}

void TDModel::GenerateWithContext(const TDLiveMeshContext& context) {
  for (const Handle<TDMesh>& mesh : Meshes()) {
    if (mesh->LiveGenerate) mesh->GenerateWithContext(context);
  }
}

void TDModel::CleanUp() {
  for (const Handle<TDMesh>& mesh : Meshes()) mesh->CleanUpGeneratedMesh();
}

void TDModel::ApplyMaterial(const std::shared_ptr<Material>& material) {
  for (const Handle<TDModel>& child : ChildModels) child->ApplyMaterial(material);
  for (const Handle<TDMesh>& mesh : Meshes()) mesh->ApplyMaterial(material);
}

void TDModel::RestoreMaterials() {
  for (const Handle<TDModel>& child : ChildModels) child->RestoreMaterials();
  for (const Handle<TDMesh>& mesh : Meshes()) mesh->RestoreMaterials();
}

void TDModel::ApplyVisibility(const ByID<bool>& visibility) {
  for (const Handle<TDMesh>& mesh : Meshes()) mesh->ApplyVisibility(visibility);
}

void TDModel::ApplyVisibility(std::string_view color_id, bool visible) {
  for (const Handle<TDMesh>& mesh : Meshes()) mesh->ApplyVisibility(color_id, visible);
}

void RegisterTDModels(Engine& engine) { engine.Register<TDMesh, TDModel, TDModelSet>(); }

}  // namespace tandemere::client
