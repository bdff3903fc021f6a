#pragma once

#include <optional>

#include "client/Prelude.h"

namespace tandemere::client {

class CamRig;
class PlayerInstance;
class PlayerTuvletInstance;
class TuvletInstance;

/// Keeps its object at a point of the player's avatar, turned to the camera. Without an avatar it only turns.
class BillboardPivot : public Component {
 public:
  static void Describe(Fields<BillboardPivot>& fields);

 protected:
  /// The point in the world, moved by `offset` in the avatar's space; nothing when it can't be found.
  virtual std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const = 0;

 private:
  void OnCreate() override;
  void OnLate() override;

  Handle<PlayerInstance> player_instance_;
  Vec3 local_offset_{0, 0.2f, 0};
  /// How far the object lies beyond its point as the camera sees it; negative keeps it clear of the avatar.
  float z_offset_ = -1;
  CamRig* cam_rig_ = nullptr;
  Handle<PlayerTuvletInstance> view_;
};

/// At the head, which it follows through every animation.
class PlayerHeadBillboardPivot final : public BillboardPivot {
  std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const override;
};

/// Above the standing avatar, hat and all.
class PlayerTopBillboardPivot final : public BillboardPivot {
  std::optional<Vec3> Anchor(TuvletInstance& avatar, Vec3 offset) const override;
};

/// Below a billboard: rolls its object so that its y points the way the player faces, as seen on the screen.
class PlayerFacingPivot final : public Component {
 public:
  static void Describe(Fields<PlayerFacingPivot>& fields);

 private:
  void OnLate() override;

  Handle<PlayerInstance> player_instance_;
  CamRig* cam_rig_ = nullptr;
};

}  // namespace tandemere::client
