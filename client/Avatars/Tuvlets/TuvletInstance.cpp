/*
 * Builds an avatar out of parts and keeps it in step with its definition. Setup prepares a pooled
 * instance, Rebuild applies later changes and CleanUp empties it for the next use. A rebuild
 * merges the template, the user's look, the mods and the filters, removes outdated parts,
 * refreshes those that stay and adds the new ones. The first skinned part that uses the common
 * bones brings the skeleton: later ones are bound to it, and rigid parts hang from points on its
 * bones. The file also holds the installer that binds the library, the configuration and the pool.
 */
#include "client/Avatars/Tuvlets/TuvletInstance.h"

#include <algorithm>

#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/Tuvlets/AvatarUtility.h"
#include "client/Avatars/Tuvlets/Blinker.h"
#include "client/Avatars/Tuvlets/TuvletAnimator.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/Tuvlets/TuvletPartFilters.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Engine.h"
#include "simulation/model/assets/ActionState.h"

namespace tandemere::client {
namespace {

// Sets the scale instead of multiplying it, so that repeated rebuilds don't add up. Bones that the
// rig lacks are passed over.
void ScaleBones(Animator& animator, std::span<const HumanoidBone> bones, float scale) {
  for (const HumanoidBone bone : bones) {
    if (SceneObject* object = animator.Bone(bone)) object->SetLocalScale(Vec3(scale));
  }
}

/// Every skinned part comes with a whole skeleton, which is dead weight once it follows the shared one.
void DropOwnSkeleton(const SkinnedMeshRenderer& renderer, const SceneObject& part) {
  // Destroying a bone takes the bones below it along, so later handles in this list can be empty
  // already. A bone with a renderer somewhere below it stays, because a mesh would go with it.
  for (const Handle<SceneObject>& bone : renderer.Bones()) {
    if (bone && bone->IsBelow(part) && !bone->GetInChildren<Renderer>(Search::IncludeInactive)) bone->DestroyNow();
  }
}

}  // namespace

// The mods exist from the start, as SetMods writes through the pointer without a check.
TuvletInstance::TuvletInstance() : last_set_mods_(std::make_unique<sim::AvatarMods>()) {}
// Defined here, where sim::AvatarMods is a complete type, which the unique_ptr needs to delete it.
TuvletInstance::~TuvletInstance() = default;

void TuvletInstance::Describe(Fields<TuvletInstance>& fields) {
  fields.Authored("SkipFilters", &TuvletInstance::SkipFilters);
  fields.Injected(&TuvletInstance::tuvlet_asset_library_);
  fields.Injected(&TuvletInstance::tuvlet_attachment_config_);
  fields.Injected(&TuvletInstance::avatar_utility_);
}

// Expects the injected library and configuration to be in place. The mods and the ghost flag are
// not reset here: CleanUp does that when the previous use ends.
void TuvletInstance::Setup(SceneObject& parent, const AvatarDefinition& user_customisations, Controller controller) {
  RemoveAllParts();
  Object().SetParent(&parent, KeepPose::Local);
  // Before the build, because AddPart gives each part the layer of this object.
  Object().SetLayer(parent.Layer());
  avatar_user_custom_definition_ = user_customisations;

  // The animator stays on the object when the avatar goes back to its pool, so it is added just
  // once.
  if (!animator_) animator_ = &Object().Add<engine::Animator>();
  animator_->SetController(controller ? controller : tuvlet_asset_library_->TuvletDefaultAnimatorController);
  animator_->SetRig(tuvlet_asset_library_->TuvletDefaultAvatar);
  animator_->CullsOffScreen = true;
  // Comes after the controller and the rig, since the build rebinds and evaluates the animator.
  RebuildInternal();
}

void TuvletInstance::CleanUp() {
  // There is no animator yet on an instance that was never set up.
  if (animator_) {
    animator_->SetController(nullptr);
    animator_->SetRig(nullptr);
  }
  RemoveAllParts();
  avatar_user_custom_definition_ = {};
  SetMods({});
  is_ghost_ = false;
  height_ = 0;
  // ApplyBoneMods has moved the object to suit the last body, and Setup keeps the local pose, so
  // the old offset would pass to the next avatar.
  Object().SetLocalPose(kZero, kIdentity, kOne);
}

// Takes effect at the next rebuild; the parts are left as they are until then.
void TuvletInstance::SetMods(const sim::AvatarMods& mods) {
  avatar_mods_definition_ = avatar_utility_->FromAvatarModsStruct(mods);
  *last_set_mods_ = mods;
}

void TuvletInstance::Rebuild() {
  RebuildInternal();
  // Goes over all parts after the build, because those just added still wear their own materials.
  for (const auto& [category, part] : component_models_by_type_) {
    if (is_ghost_) {
      part->ApplyMaterial(tuvlet_asset_library_->GhostMaterial);
    } else {
      part->RestoreMaterials();
    }
  }
}

// Null for a category in which nothing is worn.
TDModel* TuvletInstance::FindPart(std::string_view category_id) const {
  const auto part = component_models_by_type_.find(category_id);
  return part == component_models_by_type_.end() ? nullptr : part->second.Get();
}

// The order matters throughout. Outdated parts go first, because removing them all also forgets
// the last definition, and the difference taken below then lists every model again.
void TuvletInstance::RebuildInternal() {
  AvatarDefinition full = FullDefinition();
  TDLiveMeshContext context{.ColorsList = full.Colors};
  context.Init();
  // Taken from the full definition, so the mods and filters can change the body's shape as well.
  context.FloatsDict = TuvletAssetLibrary::GetShapeValues(full);

  RemoveOutdatedParts(full);
  // The parts that stay are generated afresh, since the colours or the shape may differ even where
  // the model doesn't.
  for (const auto& [category, part] : component_models_by_type_) {
    part->CleanUp();
    part->GenerateWithContext(context);
  }
  for (const auto& model : AvatarDefinition::Diff(avatar_last_built_full_definition_, full).Models) {
    // An empty model in the difference stands for a part that was taken off, and
    // RemoveOutdatedParts has dealt with it.
    if (!model.IsEmpty()) AddPart(model.CategoryID, *model.ModelID, context);
  }
  avatar_last_built_full_definition_ = std::move(full);

  // Poses the skeleton without letting time pass, so that the hips and the meshes are in place for
  // the measurements that follow.
  animator_->Evaluate(0);
  ApplyBoneMods();
  height_ = MeasureHeight();
}

AvatarDefinition TuvletInstance::FullDefinition() const {
  const AvatarDefinition& base = tuvlet_asset_library_->AvatarBaseTemplate->Definition;
  // A model that the library doesn't have gives way to the template's part of its category, so that an avatar of
  // unknown models is still a whole one.
  AvatarDefinition custom = avatar_user_custom_definition_;
  for (AvatarDefinition::TuvletModelProperty& model : custom.Models) {
    if (model.IsEmpty() || tuvlet_asset_library_->GetModelByID(*model.ModelID)) continue;
    TD_LOG_WARNING("Model ID '{0}' not found for category '{1}'. The template's part is worn instead.", *model.ModelID,
                   model.CategoryID);
    model.ModelID = base.GetModel(model.CategoryID);
  }
  // Later layers win. The flag says whether an empty model counts: with false, a user's empty
  // "Shoes" keeps the template's pair, and with true, a mod that empties "Shoes" takes them off.
  // The filters come last and see the outcome of the other three layers.
  const AvatarDefinition dressed = AvatarDefinition::Merge(base, custom, false);
  AvatarDefinition modded = AvatarDefinition::Merge(dressed, avatar_mods_definition_, true);
  if (SkipFilters) return modded;
  return AvatarDefinition::Merge(modded, tuvlet_asset_library_->PartFilters->FilterAvatarDefinition(modded), true);
}

void TuvletInstance::RemoveOutdatedParts(const AvatarDefinition& full) {
  const AvatarDefinition& last = avatar_last_built_full_definition_;
  const auto changed = [&](const std::string& category) { return last.GetModel(category) != full.GetModel(category); };

  // The other parts are bound to the skeleton or hang from it, so none of them outlives the part that brought it, and
  // those that were made without one can't use one that comes now.
  if (!skeleton_owner_ ? last.Models != full.Models : changed(skeleton_owner_->CategoryID)) return RemoveAllParts();
  // Walks the last definition and not the map of parts, from which RemovePart erases. A category
  // that is new in the full definition has no part to remove.
  for (const auto& [category, model] : last.Models) {
    if (changed(category)) RemovePart(category);
  }
}

// The calls come in the order of the definition's models. A part that needs an attachment point
// must therefore follow the one that brings the skeleton, which is why the template lists skinned
// parts first.
void TuvletInstance::AddPart(const std::string& category_id, const std::string& model_id,
                             const TDLiveMeshContext& context) {
  const TDModelTemplate* model = tuvlet_asset_library_->GetModelByID(model_id);
  if (!model) {
    TD_LOG_WARNING("Model ID '{0}' not found for category '{1}'. Part will not be added.", model_id, category_id);
    return;
  }
  TDModel& part = model->Instantiate(Object());
  // A host may put any model into any category, and the part goes by where it is worn.
  part.CategoryID = category_id;
  component_models_by_type_[category_id] = &part;
  part.GenerateWithContext(context);
  part.Object().SetLayerRecursively(Object().Layer());
  if (part.UseCommonBones) BindToSkeleton(part);
  // After BindToSkeleton, which creates the points along with the first skeleton. A part that
  // finds no point stays directly below the avatar.
  BindToAttachmentPoint(part);
  // Switched on last, when it is coloured, bound and in its place.
  part.Object().SetActive(true);
}

void TuvletInstance::RemovePart(std::string_view category_id) {
  const auto part = component_models_by_type_.find(category_id);
  if (part == component_models_by_type_.end()) return;
  // At once, so that neither the animator nor a picture taken in this frame finds it.
  if (part->second) part->second->Object().DestroyNow();
  // The name must not be used after this: when RemoveAllParts calls, it is a view of the very key
  // that is erased here.
  component_models_by_type_.erase(part);
}

void TuvletInstance::RemoveAllParts() {
  while (!component_models_by_type_.empty()) RemovePart(component_models_by_type_.begin()->first);
  // The bones and the points on them went with the part that brought the skeleton.
  bones_.clear();
  attachment_points_.clear();
  // With nothing recorded as built, the next rebuild adds every part anew.
  avatar_last_built_full_definition_ = {};
}

void TuvletInstance::BindToSkeleton(TDModel& part) {
  for (const Handle<TDMesh>& mesh : part.Meshes()) {
    SkinnedMeshRenderer* renderer = mesh->GetSkinnedRenderer();
    if (!renderer) continue;
    if (skeleton_owner_) {
      // The part that brought the skeleton may have several skinned meshes, and dropping the bones
      // for its second one would destroy what all the others share. It has to happen before
      // SetBones, while the renderer still lists its own bones.
      if (skeleton_owner_ != &part) DropOwnSkeleton(*renderer, part.Object());
      // The whole list is swapped, and a skinned mesh refers to its bones by position, so models
      // with common bones must list them in the same order.
      renderer->SetBones(bones_);
      continue;
    }
    skeleton_owner_ = &part;
    bones_ = renderer->Bones();
    // The animator has to find the new bones before the points are made, because
    // CreateAttachmentPoint asks it for them.
    animator_->Rebind();
    for (const TuvletAttachPointDefn& point : tuvlet_attachment_config_->AttachPointDefns())
      CreateAttachmentPoint(point);
  }
}

void TuvletInstance::CreateAttachmentPoint(const TuvletAttachPointDefn& definition) {
  SceneObject* bone = animator_->Bone(definition.Bone);
  // Without its bone the point is left out, and the parts meant for it stay directly below the
  // avatar.
  if (!bone) {
    TD_LOG_WARNING("Failed to locate bone '{0}'. Ensure your model has a rig!", definition.Bone);
    return;
  }
  SceneObject& point = bone->AddChild(definition.AttachPtID);
  if (definition.UseRootAsOrigin) {
    // Places the point in the world where the avatar's root is now. A part modelled around that
    // root then sits where it was modelled, and still moves with the bone from here on.
    point.SetPose(Object().Position(), Object().Rotation());
  } else {
    point.SetLocalPose(definition.PositionOffset, definition.RotationOffset, kOne);
  }
  // Lets anything below the point find its avatar by searching its parents.
  point.Add<TuvletInstanceReference>().SetReference(this);
  attachment_points_[definition.AttachPtID] = &point;
}

void TuvletInstance::BindToAttachmentPoint(TDModel& part) {
  const ByID<std::string>& point_ids = tuvlet_attachment_config_->CategoryIDToAttachPtID();
  const auto point_id = point_ids.find(part.CategoryID);
  // The part that brought the skeleton can't hang from a point, since the points are on its own
  // bones and it would end up below itself.
  if (point_id == point_ids.end() || skeleton_owner_ == &part) return;
  const auto point = attachment_points_.find(point_id->second);
  if (point == attachment_points_.end()) return;
  part.Object().SetParent(point->second, KeepPose::Local);
  // The point alone decides the position and rotation, while the part keeps its own scale.
  part.Object().SetLocalPose(kZero, kIdentity, part.Object().LocalScale());
}

void TuvletInstance::ApplyBoneMods() {
  const SceneObject* hips = skeleton_owner_ ? animator_->Bone(HumanoidBone::Hips) : nullptr;
  if (!hips) return;
  for (const AnimBoneMod& mod : tuvlet_asset_library_->BoneMods) {
    // Reads the user's own number, so neither mods nor filters change these scales.
    const float amount = avatar_user_custom_definition_.GetFloat(mod.ParamName);
    // Keeps the amount between 0 and 1, and anything that doesn't compare as greater than 0
    // becomes 0. With a range from 0.9 to 1.1, amounts of 0, 0.5 and 50 give 0.9, 1 and 1.1.
    const float scale = std::lerp(mod.ScaleMin, mod.ScaleMax, amount > 0 ? std::min(amount, 1.0f) : 0);
    ScaleBones(*animator_, mod.ParentBones, scale);
    // A parent at 1.1 gives its children about 0.909, and the two multiply to 1. The authored
    // range must therefore not reach 0.
    ScaleBones(*animator_, mod.ChildBones, 1 / scale);
  }
  // The legs grow and shrink from the hips, so the avatar moves by as much to keep its feet on the ground.
  const Vec3 hips_offset = Object().LocalRotation() * (Object().LocalScale() * Object().ToLocal(hips->Position()));
  // The offset is in the parent's space, like the local position it sets, and doesn't depend on
  // where the avatar was, so rebuilding doesn't make it drift. With the hips 0.5 up, a scale of
  // 1.1 lifts the avatar by 0.05 and one of 0.9 lowers it by as much.
  Object().SetLocalPosition(hips_offset * (hips->LocalScale().y - 1));
}

// The top of the highest mesh, hats included, measured from the avatar's own position. A mesh at
// 1.2 whose bounds reach 0.3 higher gives 1.5 for an avatar at 0. Without parts the height is 0.
float TuvletInstance::MeasureHeight() const {
  float height = 0;
  for (const auto& [category, part] : component_models_by_type_) {
    for (const Handle<TDMesh>& mesh : part->Meshes()) {
      height = std::max(height, mesh->Object().Position().y + mesh->GetBounds().Max().y - Object().Position().y);
    }
  }
  return height;
}

namespace {

// Binds the authored assets and the avatar pool into the container, from which the other classes
// get them injected.
class TuvletInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletInstaller>& fields) {
    fields.Required("assetLibrary", &TuvletInstaller::asset_library_);
    fields.Required("attachmentConfig", &TuvletInstaller::attachment_config_);
    fields.Required("avatarGeneratorSettings", &TuvletInstaller::avatar_generator_settings_);
    fields.Required("avatarTemplate", &TuvletInstaller::avatar_template_);
    fields.Authored("desiredPoolSize", &TuvletInstaller::desired_pool_size_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Init runs as the library is handed out for the first time, so its index is ready before
    // anyone looks up a model.
    container.Bind<TuvletAssetLibrary>().FromInstance(asset_library_).OnInstantiated(&TuvletAssetLibrary::Init);
    container.Bind<TuvletAttachmentConfig>().FromInstance(attachment_config_);
    container.Bind<AvatarGeneratorSettings>().FromInstance(avatar_generator_settings_);
    container.Bind<AvatarGenerator>().As<IRandomAppearance>();
    container.Bind<AvatarUtility>();
    BindPool<TuvletInstance::Pool>(container,
                                   {avatar_template_, desired_pool_size_, desired_pool_size_, "Tuvlet Instances"});
  }

  std::shared_ptr<TuvletAssetLibrary> asset_library_;
  std::shared_ptr<TuvletAttachmentConfig> attachment_config_;
  std::shared_ptr<AvatarGeneratorSettings> avatar_generator_settings_;
  TemplateRef avatar_template_;
  // Applies when the authored data gives no size.
  size_t desired_pool_size_ = 16;
};

}  // namespace

void RegisterTuvlets(Engine& engine) {
  engine.Register<AvatarGeneratorSettings, AvatarTemplate, TuvletAssetLibrary, TuvletAttachmentConfig,
                  TuvletPartFilters>();
  engine
      .Register<Blinker, TuvletAnimator, TuvletCircleView, TuvletInstaller, TuvletInstance, TuvletInstanceReference>();
}

void TuvletAttachPointDefn::Describe(Fields<TuvletAttachPointDefn>& fields) {
  fields.Required("AttachPtID", &TuvletAttachPointDefn::AttachPtID);
  fields.Required("Bone", &TuvletAttachPointDefn::Bone);
  fields.Authored("UseRootAsOrigin", &TuvletAttachPointDefn::UseRootAsOrigin);
  fields.Authored("PositionOffset", &TuvletAttachPointDefn::PositionOffset);
  fields.Authored("RotationOffset", &TuvletAttachPointDefn::RotationOffset);
}

void TuvletCategoryAttachDefn::Describe(Fields<TuvletCategoryAttachDefn>& fields) {
  fields.Required("CategoryID", &TuvletCategoryAttachDefn::CategoryID);
  fields.Required("AttachPtID", &TuvletCategoryAttachDefn::AttachPtID);
}

void TuvletAttachmentConfig::Describe(Fields<TuvletAttachmentConfig>& fields) {
  fields.Authored("attachPointDefns", &TuvletAttachmentConfig::attach_point_defns_);
  fields.Authored("categoryAttachDefns", &TuvletAttachmentConfig::category_attach_defns_);
}

void TuvletAttachmentConfig::OnLoaded(const Node& json) {
  for (const TuvletAttachPointDefn& point : attach_point_defns_) {
    if (std::ranges::count(attach_point_defns_, point.AttachPtID, &TuvletAttachPointDefn::AttachPtID) > 1) {
      json["attachPointDefns"].Fail(Format("the point \"{0}\" is listed twice", point.AttachPtID));
    }
  }
  for (const auto& [category, point] : category_attach_defns_) {
    if (!category_id_to_attach_pt_id_.emplace(category, point).second) {
      json["categoryAttachDefns"].Fail(Format("the category \"{0}\" is listed twice", category));
    }
  }
}

void TuvletCircleView::Describe(Fields<TuvletCircleView>& fields) {
  fields.Required("instance", &TuvletCircleView::instance_);
  fields.Required("meshRenderer", &TuvletCircleView::mesh_renderer_);
}

void TuvletCircleView::OnCreate() {
  color_updates_ = instance_->OnPlayerColorUpdated.Subscribe(this, &TuvletCircleView::SetColor);
}

void TuvletCircleView::SetColor(Color color) {
  PropertyBlock block;
  block.SetColor("_Color", color);
  block.SetColor("_SilhouetteColor", color);
  mesh_renderer_->SetPropertyBlock(block);
}

}  // namespace tandemere::client
