/*
 * Gives the parts of an avatar or room their colours, body shapes, materials and visibility. A
 * TDModel passes each call on to its TDMesh components, and these change their renderers and keep
 * what they replaced, so that it can be put back. Meshes read a context's dictionaries and not its
 * lists, so TDLiveMeshContext::Init must run before GenerateWithContext.
 */
#include "client/Avatars/TDModels/TDModel.h"

#include "client/Avatars/TDModels/TDModelSet.h"
#include "platform/core/Errors.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void TDModel::Describe(Fields<TDModel>& fields) {
  fields.Authored("ModelID", &TDModel::ModelID);
  fields.Authored("CategoryID", &TDModel::CategoryID);
  fields.Authored("UseCommonBones", &TDModel::UseCommonBones);
  fields.Authored("Meshes", &TDModel::meshes_);
  fields.Authored("ChildModels", &TDModel::ChildModels);
}

// The search runs once, and its result is kept even when empty, so meshes added later are not
// found. A mesh counts when this is the nearest model above it, which leaves the meshes of nested
// models to those models.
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

// Each child passes the call on to its own children, so ChildModels must not form a cycle.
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

namespace {

const PropertyId kReplaceToCustom1("_Replace_To_1");
const PropertyId kReplaceToCustom2("_Replace_To_2");
constexpr float kFullBlendWeight = 100;

// The block is a copy, so it has to be set again at the end, and properties not touched here keep
// their values. An id missing from the dictionary leaves the earlier colour in place.
void ApplyColours(MeshRenderer& renderer, const ByID<Color>& colours, std::string_view own_id) {
  PropertyBlock block = renderer.GetPropertyBlock();
  if (const auto skin = colours.find("Skin"); skin != colours.end()) block.SetColor(kReplaceToCustom1, skin->second);
  if (const auto own = colours.find(own_id); own != colours.end()) block.SetColor(kReplaceToCustom2, own->second);
  renderer.SetPropertyBlock(block);
}

// Weights come in from 0 to 1 and the renderer takes them up to 100, so 0.6 becomes 60. A name
// that this mesh has no shape for is skipped, since one context serves many meshes.
void ApplyShapes(MeshRenderer& renderer, const ByID<float>& shapes) {
  if (!renderer.GetMesh()) return;
  for (const auto& [name, weight] : shapes) {
    const std::optional<size_t> index = renderer.GetMesh()->FindBlendShape(name);
    if (index) renderer.SetBlendShapeWeight(*index, weight * kFullBlendWeight);
  }
}

}  // namespace

void TDMesh::Describe(Fields<TDMesh>& fields) {
  fields.Authored("LiveGenerate", &TDMesh::LiveGenerate);
  fields.Authored("ColorID", &TDMesh::ColorID);
  fields.Authored("Renderer", &TDMesh::renderer_);
}

// Methods that have checked this result may use renderer_ directly, because it is filled by then.
MeshRenderer* TDMesh::GetRenderer() const {
  // Not left to the create hook: parts are generated before they are first active.
  if (!renderer_) renderer_ = Object().GetInChildren<MeshRenderer>(Search::IncludeInactive);
  return renderer_;
}

std::shared_ptr<Mesh> TDMesh::GetCurrentMesh() const { return GetRenderer() ? renderer_->GetMesh() : nullptr; }

// Only the first call saves the mesh: after A is replaced by B and then by C, cleaning up brings
// back A. The optional tells "nothing saved" from a saved null mesh.
void TDMesh::SetCurrentMesh(std::shared_ptr<Mesh> mesh) {
  if (!GetRenderer()) return;
  if (!cached_mesh_) cached_mesh_ = renderer_->GetMesh();
  renderer_->SetMesh(std::move(mesh));
}

Bounds TDMesh::GetBounds() const {
  const std::shared_ptr<Mesh> mesh = GetCurrentMesh();
  return mesh ? mesh->GetBounds() : Bounds{};
}

void TDMesh::GenerateWithContext(const TDLiveMeshContext& context) {
  if (!GetRenderer()) return;
  ApplyColours(*renderer_, context.ColorsDict, ColorID);
  if (IsSkinned()) ApplyShapes(*renderer_, context.FloatsDict);
}

// Cleans up first, so that the copy is made from the authored mesh and not from an earlier
// recoloured one. The colour list gets as many entries as there are positions.
void TDMesh::GenerateRecolouredMesh(const Color& colour) {
  CleanUpGeneratedMesh();
  const std::shared_ptr<Mesh> authored = GetCurrentMesh();
  if (!authored) return;
  MeshData copy = authored->Data();
  copy.Colors.assign(copy.Positions.size(), colour.ToBytes());
  SetCurrentMesh(std::make_shared<Mesh>(std::move(copy)));
}

// The exchange empties the saved value, so a second call does nothing and the next SetCurrentMesh
// saves afresh.
void TDMesh::CleanUpGeneratedMesh() {
  const auto authored = std::exchange(cached_mesh_, std::nullopt);
  if (authored && renderer_) renderer_->SetMesh(*authored);
}

// Saves the materials the first time only, so forcing two materials in a row still restores the
// renderer's own. The new list keeps the number of slots: three slots get the same material three
// times.
void TDMesh::ApplyMaterial(const std::shared_ptr<Material>& material) {
  if (!GetRenderer()) return;
  if (!original_materials_) original_materials_ = renderer_->Materials();
  renderer_->SetMaterials(MaterialList(renderer_->Materials().size(), material));
}

void TDMesh::RestoreMaterials() {
  const auto original = std::exchange(original_materials_, std::nullopt);
  if (original && renderer_) renderer_->SetMaterials(*original);
}

void TDMesh::SetVisible(bool visible) {
  if (GetRenderer()) renderer_->SetEnabled(visible);
}

void TDMesh::ApplyVisibility(const ByID<bool>& visibility) {
  if (const auto entry = visibility.find(ColorID); entry != visibility.end()) SetVisible(entry->second);
}

// Meshes with the same ColorID switch together, as the model offers the id to each of them.
void TDMesh::ApplyVisibility(std::string_view color_id, bool visible) {
  if (color_id == ColorID) SetVisible(visible);
}

namespace {

// The property must have exactly two members, the id first, for the binding below to work. As
// emplace never overwrites, a second "Skin" is noticed and throws.
template <class Property>
auto Index(const std::vector<Property>& properties) {
  ByID<decltype(Property::Value)> values;
  for (const auto& [id, value] : properties) {
    if (!values.emplace(id, value).second) throw core::ArgumentError("The id '" + id + "' is listed twice.");
  }
  return values;
}

}  // namespace

// Each dictionary is replaced as a whole, so calling this again after changing the lists also
// drops ids that are no longer listed.
void TDLiveMeshContext::Init() {
  ColorsDict = Index(ColorsList);
  FloatsDict = Index(FloatsList);
  MaterialsDict = Index(MaterialsList);
}

}  // namespace tandemere::client
