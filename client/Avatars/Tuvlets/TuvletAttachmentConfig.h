#pragma once

#include <string>
#include <vector>

#include "client/Avatars/TDModels/TDLiveMeshContext.h"
#include "client/Prelude.h"
#include "platform/engine/animation/Humanoid.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
