#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::engine {
class Renderer;
}  // namespace tandemere::engine

namespace tandemere::sim {
struct AvatarMods;
}  // namespace tandemere::sim

namespace tandemere::client {

class AvatarUtility;
class PlayerInstance;
class TDModel;
class TuvletAssetLibrary;
struct TuvletAttachPointDefn;
class TuvletAttachmentConfig;

/// One first-generation avatar, built from model parts on a shared skeleton. Its look is the library's base template
/// under the user's customisations under the simulation's mods, as the part filters leave it. The setters only store;
/// `Rebuild` shows the result, and replaces only the parts whose model changed.
class TuvletInstance final : public Component {
 public:
  class Pool;
  /// Null stands for the library's default controller.
  using Controller = std::shared_ptr<const AnimatorController>;

  TuvletInstance();
  ~TuvletInstance() override;
  static void Describe(Fields<TuvletInstance>& fields);

  /// Moves below `parent`, takes its layer, and builds the avatar. The pool calls this and `CleanUp`.
  void Setup(SceneObject& parent, const AvatarDefinition& user_customisations, Controller controller);
  /// Leaves nothing of the avatar for the next user: no parts, mods, ghost look or pose.
  void CleanUp();

  const AvatarDefinition& GetUserCustomisations() const { return avatar_user_custom_definition_; }
  void SetUserCustomisations(AvatarDefinition definition) { avatar_user_custom_definition_ = std::move(definition); }
  const sim::AvatarMods& GetUserMods() const { return *last_set_mods_; }
  void SetMods(const sim::AvatarMods& mods);
  void SetIsGhost(bool ghost) { is_ghost_ = ghost; }
  void Rebuild();

  /// Of the topmost part above the avatar's root, as of the last build.
  float Height() const { return height_; }
  /// Null before the first `Setup`. Its bones are new objects after a change of the body's model.
  engine::Animator* Animator() const { return animator_; }
  /// The part that is worn in a category, or null.
  TDModel* FindPart(std::string_view category_id) const;

  bool SkipFilters = false;

 private:
  void RebuildInternal();
  AvatarDefinition FullDefinition() const;
  void RemoveOutdatedParts(const AvatarDefinition& full);
  void AddPart(const std::string& category_id, const std::string& model_id, const TDLiveMeshContext& context);
  void RemovePart(std::string_view category_id);
  void RemoveAllParts();

  void BindToSkeleton(TDModel& part);
  void CreateAttachmentPoint(const TuvletAttachPointDefn& definition);
  void BindToAttachmentPoint(TDModel& part);
  void ApplyBoneMods();
  float MeasureHeight() const;

  TuvletAssetLibrary* tuvlet_asset_library_ = nullptr;
  TuvletAttachmentConfig* tuvlet_attachment_config_ = nullptr;
  AvatarUtility* avatar_utility_ = nullptr;

  Handle<engine::Animator> animator_;
  ByID<Handle<TDModel>> component_models_by_type_;
  /// The part that brought the skeleton, which lies below it together with the attachment points and their parts.
  Handle<TDModel> skeleton_owner_;
  std::vector<Handle<SceneObject>> bones_;
  ByID<Handle<SceneObject>> attachment_points_;

  AvatarDefinition avatar_user_custom_definition_;
  AvatarDefinition avatar_mods_definition_;
  AvatarDefinition avatar_last_built_full_definition_;
  /// Never null. A pointer keeps the simulation's headers out of this one.
  std::unique_ptr<sim::AvatarMods> last_set_mods_;
  float height_ = 0;
  bool is_ghost_ = false;
};

/// Lends out built avatars: `Spawn(parent, customisations, controller)`.
class TuvletInstance::Pool final
    : public ComponentPool<TuvletInstance, SceneObject&, const AvatarDefinition&, Controller> {
  void SetUp(TuvletInstance& avatar, SceneObject& parent, const AvatarDefinition& look,
             Controller controller) override {
    avatar.Setup(parent, look, std::move(controller));
  }
  void CleanUp(TuvletInstance& avatar) override { avatar.CleanUp(); }
};

/// On every attachment point, so that whatever hits a part finds its avatar.
class TuvletInstanceReference final : public ComponentReference<TuvletInstance> {};

/// A place on the skeleton that parts can hang from.
struct TuvletAttachPointDefn {
  static void Describe(Fields<TuvletAttachPointDefn>& fields);

  std::string AttachPtID;
  HumanoidBone Bone = HumanoidBone::Root;
  /// Puts the point where the avatar's root is at rest, for parts modelled in the avatar's space. It has no offsets.
  bool UseRootAsOrigin = false;
  Vec3 PositionOffset{0};
  Quat RotationOffset = kIdentity;
};

/// Hangs the parts of one category from a point.
struct TuvletCategoryAttachDefn {
  static void Describe(Fields<TuvletCategoryAttachDefn>& fields);

  std::string CategoryID;
  std::string AttachPtID;
};

/// Where an avatar's rigid parts hang. A category or a point that is listed twice fails the load.
class TuvletAttachmentConfig final : public DataAsset {
 public:
  static void Describe(Fields<TuvletAttachmentConfig>& fields);

  const std::vector<TuvletAttachPointDefn>& AttachPointDefns() const { return attach_point_defns_; }
  const ByID<std::string>& CategoryIDToAttachPtID() const { return category_id_to_attach_pt_id_; }

 private:
  void OnLoaded(const Node& json) override;

  std::vector<TuvletAttachPointDefn> attach_point_defns_;
  std::vector<TuvletCategoryAttachDefn> category_attach_defns_;
  ByID<std::string> category_id_to_attach_pt_id_;
};

/// Tints the circle under a player's avatar, and the part of it that shows through things, with that player's colour.
class TuvletCircleView final : public Component {
 public:
  static void Describe(Fields<TuvletCircleView>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { color_updates_.Reset(); }
  void SetColor(Color color);

  Handle<PlayerInstance> instance_;
  Handle<Renderer> mesh_renderer_;
  Subscription color_updates_;
};

}  // namespace tandemere::client
