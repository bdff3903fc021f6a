#pragma once

#include <vector>

#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

class CameraBrain;
class TargetGroup;
class VirtualCamera;

/// The module that, after the late hooks, updates the enabled target groups, then virtual cameras, then brains.
class VirtualCameras final : public Module {
 public:
  explicit VirtualCameras(Engine& engine);

 private:
  friend class CameraBrain;
  friend class TargetGroup;
  friend class VirtualCamera;

  void Update();
  /// Of the screen that the camera would be shown on.
  float AspectFor(const VirtualCamera& camera) const;
  VirtualCamera* BestFor(const CameraBrain& brain) const;

  // Each in the order of enabling.
  std::vector<TargetGroup*> groups_;
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  Subscription each_frame_;
};

}  // namespace tandemere::engine
