/*
 * Turns a mesh, its materials and its blend shape weights into draws for the view and for the
 * shadows. Changing the mesh or a weight marks the shape as stale, and Shaped() rebuilds the
 * morphed copy when bounds, Prepare or a draw next ask for it. Prepare settles the skin row that
 * AddDraws then puts on each draw, so it has to come before Submit. The skinned variant adds
 * bones, found by name below a skeleton whenever the skeleton or the mesh is set.
 */
#include "platform/engine/render/MeshRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/DrawMerger.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/SkinPoses.h"

namespace tandemere::engine {

MeshRenderer::MeshRenderer() : skin_row_(Draw::kNoSkin) {
  CastsShadows = true;
  ReceivesShadows = true;
}

MeshRenderer::~MeshRenderer() = default;

// ReadWeights looks shapes up in the mesh, and ReadMesh takes the model's materials only if none
// are set, so materials, mesh and weights have to be read in that order.
void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
  fields.Inherit<Renderer>();
  fields.Custom("mesh", std::mem_fn(&MeshRenderer::ReadMesh));
  fields.Custom("blendShapes", std::mem_fn(&MeshRenderer::ReadWeights));
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  // Or-ing keeps a change that is still pending when the same mesh is set again.
  shape_stale_ |= mesh != mesh_;
  mesh_ = std::move(mesh);
}

void MeshRenderer::SetBlendShapeWeight(size_t index, float weight) {
  if (!mesh_ || index >= mesh_->BlendShapeCount())
    throw core::OutOfRangeError("The mesh has no blend shape of that index");
  // An unset weight reads as 0, so setting 0 beyond the end of the list neither grows it nor costs
  // a rebuild.
  if (weight == GetBlendShapeWeight(index)) return;
  // Grows but never shrinks: setting index 2 first makes three weights, the first two of them 0.
  weights_.resize(std::max(weights_.size(), index + 1));
  weights_[index] = weight;
  shape_stale_ = true;
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
  const Mesh* mesh = Shaped();
  return mesh ? std::optional(mesh->GetBounds().Transformed(Object().LocalToWorld())) : std::nullopt;
}

const Mesh* MeshRenderer::Shaped() const {
  if (std::exchange(shape_stale_, false)) {
    // With every weight at 0 the mesh itself is drawn, and no copy is made.
    const bool bent = mesh_ && mesh_->BlendShapeCount() > 0 && std::ranges::any_of(weights_, std::identity());
    shaped_ = bent ? std::make_unique<Mesh>(mesh_->Morphed(weights_)) : nullptr;
  }
  return shaped_ ? shaped_.get() : mesh_.get();
}

std::optional<Bounds> MeshRenderer::Prepare(SkinPoses&) {
  // The skinned renderer falls back to this when its mesh has no skin, so a row from an earlier
  // pose must be cleared.
  skin_row_ = Draw::kNoSkin;
  const std::optional<Bounds> bounds = MeshRenderer::WorldBounds();
  return bounds ? std::optional(WithMargin(*bounds)) : std::nullopt;
}

void MeshRenderer::ReadMesh(const core::Node& path, const FieldContext& context) {
  std::shared_ptr<Mesh> mesh;
  ReadField(path, mesh, context);
  SetMesh(mesh);
  // Materials that are already set win over those of the model.
  if (!mesh || !Materials().empty()) return;
  const auto model = context.Content.Load<Model>(Assets::WithoutFragment(path.AsText()));
  SetMaterials(model->FindPart(Assets::Fragment(path.AsText()))->Materials);
}

void MeshRenderer::ReadWeights(const core::Node& weights, const FieldContext&) {
  for (const core::Node& weight : weights.Members()) {
    const std::optional<size_t> index = mesh_ ? mesh_->FindBlendShape(weight.Key()) : std::nullopt;
    if (!index) weight.Fail("the mesh has no such blend shape");
    SetBlendShapeWeight(*index, weight.AsFloat());
  }
}

void MeshRenderer::Submit(const View&, DrawList& draws, const DrawPlace& place) { AddDraws(draws, place, false); }

void MeshRenderer::SubmitShadow(DrawList& draws) { AddDraws(draws, {}, true); }

void MeshRenderer::AddDraws(DrawList& draws, const DrawPlace& place, bool opaque_only) const {
  const Mesh* mesh = Shaped();
  if (!mesh) return;
  const std::vector<SubMesh>& parts = mesh->Data().SubMeshes;
  // The memos are held by pointer, so those handed to earlier draws stay where they are when the
  // list grows.
  if (memos_.size() < 2 * Materials().size()) memos_.resize(2 * Materials().size());
  for (size_t i = 0; i < Materials().size(); ++i) {
    const Material* material = Materials()[i].get();
    // A missing material leaves its sub-mesh undrawn, and only opaque materials cast shadows.
    if (!material || (opaque_only && material->State.Pass != RenderPass::Opaque)) continue;
    const SubMesh& part = parts[std::min(i, parts.size() - 1)];
    // Colour and shadow draws alternate: material 1 has slot 2 in colour and slot 3 in the
    // shadows.
    std::unique_ptr<DrawMemo>& memo = memos_[2 * i + (opaque_only ? 1 : 0)];
    if (!memo) memo = std::make_unique<DrawMemo>();
    draws.Add({.Mesh = mesh,
               .FirstIndex = part.FirstIndex,
               .IndexCount = part.IndexCount,
               .Material = material,
               .Blocks = BlocksFor(i),
               .Transform = Object().LocalToWorld(),
               .SkinRow = skin_row_,
               .ReceivesShadows = ReceivesShadows,
               .Source = &Object(),
               .Memo = memo.get()},
              place);
  }
}

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
  fields.Inherit<MeshRenderer>();
  fields.Custom("skeleton", [](SkinnedMeshRenderer& renderer, const core::Node& node, const FieldContext& context) {
    renderer.SetSkeleton(*context.FindObject(node));
  });
}

void SkinnedMeshRenderer::SetBones(BoneList bones) {
  bones_ = std::move(bones);
  // Forgetting the skeleton keeps a later SetMesh from replacing these bones with ones found by
  // name.
  skeleton_.Reset();
}

void SkinnedMeshRenderer::SetSkeleton(SceneObject& root) {
  skeleton_ = &root;
  FindBones();
}

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  MeshRenderer::SetMesh(std::move(mesh));
  FindBones();
}

std::optional<Bounds> SkinnedMeshRenderer::WorldBounds() const {
  const Mesh* mesh = Shaped();
  if (!mesh || !mesh->IsSkinned()) return MeshRenderer::WorldBounds();
  // Posing into a local SkinPoses leaves skin_row_ and the poses of the view being prepared alone.
  SkinPoses poses;
  return Bounds::Around(poses.Positions(*mesh, poses.Pose(*mesh, bones_, Object().LocalToWorld())));
}

std::optional<Bounds> SkinnedMeshRenderer::Prepare(SkinPoses& poses) {
  const Mesh* mesh = Shaped();
  if (!mesh || !mesh->IsSkinned()) return MeshRenderer::Prepare(poses);
  skin_row_ = poses.Pose(*GetMesh(), bones_, Object().LocalToWorld());
  return WithMargin(poses.Enclose(*mesh, skin_row_));
}

void SkinnedMeshRenderer::FindBones() {
  // The skeleton and the mesh may be set in either order; the search runs once both are there.
  if (!skeleton_ || !GetMesh()) return;
  bones_.clear();
  // Each name adds one entry, so a bone's index here is its index in BoneNames.
  for (const std::string& name : GetMesh()->Data().BoneNames) bones_.emplace_back(skeleton_->FindBelow(name));
}

}  // namespace tandemere::engine
