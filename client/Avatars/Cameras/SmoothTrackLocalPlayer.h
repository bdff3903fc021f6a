#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

class CamRig;
class PlayerInstanceManager;

/// Trails its object after the local player, for effects that should surround them wherever they go.
class SmoothTrackLocalPlayer final : public Component {
 public:
  static void Describe(Fields<SmoothTrackLocalPlayer>& fields);

 private:
  void OnStart() override { target_ = Object().Position(); }
  void OnLate() override;

  float position_smooth_time_ = 0.25f;
  bool copy_main_camera_rotation_ = false;

  PlayerInstanceManager* player_instance_manager_ = nullptr;
  CamRig* cam_rig_ = nullptr;
  Vec3 target_{0};
  Vec3 velocity_{0};
};

}  // namespace tandemere::client
