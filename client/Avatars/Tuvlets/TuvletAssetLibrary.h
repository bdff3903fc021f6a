#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDModelSet.h"
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimatorController.h"

namespace tandemere::client {

class TuvletPartFilters;

/// Reads `{"Models": {"Hair": "hair_bob"}, "Colors": {"Hair": "cocoa"}, "Floats": {"Size": 0.5}}`, keeping the order.
void ReadField(const Node& node, AvatarDefinition& definition, const FieldContext& context);

/// An authored avatar.
struct AvatarTemplate final : DataAsset {
  static void Describe(Fields<AvatarTemplate>& fields) {
    fields.Required("avatarDefinition", &AvatarTemplate::Definition);
  }

  AvatarDefinition Definition;
};

/// One part category and its models.
struct ComponentTypeDefinition {
  static void Describe(Fields<ComponentTypeDefinition>& fields);

  std::string ComponentTypeID;
  std::shared_ptr<TDModelSet> ModelSet;
};

/// Scales bones by one of an avatar's numbers. The child bones get the inverse scale, and so keep their size.
struct AnimBoneMod {
  static void Describe(Fields<AnimBoneMod>& fields);

  std::string ParamName;
  std::vector<HumanoidBone> ParentBones;
  std::vector<HumanoidBone> ChildBones;
  float ScaleMin = 1;
  float ScaleMax = 1;
};

/// The catalogue that first-generation avatars are built from.
class TuvletAssetLibrary final : public DataAsset {
 public:
  static void Describe(Fields<TuvletAssetLibrary>& fields);

  /// Builds the lookup tables, leaving out with a warning the models that have no category or repeat an id.
  void Init();

  /// Null for an empty id, and with a warning for an unknown one.
  const TDModelTemplate* GetModelByID(std::string_view model_id) const;
  /// The category's model ids, in their authored order.
  const std::vector<std::string>& GetModelsByCategory(std::string_view category_id) const;
  /// Whether every model that the definition names is known.
  bool ValidateTuvletDefn(const AvatarDefinition& definition) const;
  /// The weights, from 0 to 1, of the body's seven blend shapes for the definition's "Size", "Muscles" and "Curves".
  static ByID<float> GetShapeValues(const AvatarDefinition& definition);

  /// In the order of the simulation's avatar mods.
  std::vector<ComponentTypeDefinition> ComponentTypeDefinitions;
  /// What every avatar wears unless it says otherwise. It lists the skinned parts first, since they bring the skeleton.
  std::shared_ptr<AvatarTemplate> AvatarBaseTemplate;
  std::vector<std::shared_ptr<AvatarTemplate>> AvatarsMarketing;
  std::shared_ptr<TuvletPartFilters> PartFilters;
  std::shared_ptr<AnimatorController> TuvletDefaultAnimatorController;
  std::shared_ptr<HumanoidRig> TuvletDefaultAvatar;
  std::shared_ptr<Material> GhostMaterial;
  std::vector<AnimBoneMod> BoneMods;

 private:
  TDModelIndex models_;
};

}  // namespace tandemere::client
