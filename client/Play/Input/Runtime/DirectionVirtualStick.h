#pragma once

#include "client/Play/Input/Runtime/VirtualStick.h"

namespace tandemere::client {

class CamRig;

/// The stick of the maps with one character for each player. A tap doesn't move it.
class DirectionVirtualStick final : public VirtualStick {
 public:
  static void Describe(Fields<DirectionVirtualStick>& fields);

 private:
  void OnFrame() override;
  void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) override;

  CamRig* cam_rig_ = nullptr;
};

}  // namespace tandemere::client
