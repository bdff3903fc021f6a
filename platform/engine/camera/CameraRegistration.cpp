/*
 * Registers the camera components, and fetches the module that brains and target groups list
 * themselves with.
 */
#include "platform/engine/camera/CameraBrain.h"
#include "platform/engine/camera/TargetGroup.h"
#include "platform/engine/camera/VirtualCameras.h"

namespace tandemere::engine {

void RegisterCamera(Engine& engine) {
  engine.Register<CameraBrain, FramingFollower, TargetGroup, VirtualCamera>();
  engine.Get<VirtualCameras>();
}

}  // namespace tandemere::engine
