#include "platform/engine/camera/VirtualCameras.h"

#include <ranges>

#include "platform/engine/camera/CameraBrain.h"
#include "platform/engine/camera/TargetGroup.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::engine {

VirtualCameras::VirtualCameras(Engine& engine) : each_frame_(engine.At(Stage::Cameras, [this] { Update(); })) {}

void VirtualCameras::Update() {
  for (TargetGroup* group : groups_) group->Update();
  // Cameras that aren't live keep following too, so that a blend heads for the right place from its first frame.
  for (VirtualCamera* camera : cameras_) camera->Update(AspectFor(*camera));
  for (CameraBrain* brain : brains_) brain->Update(BestFor(*brain));
}

float VirtualCameras::AspectFor(const VirtualCamera& camera) const {
  for (const CameraBrain* brain : brains_ | std::views::reverse) {
    if (brain->Layers.Contains(camera.Object().Layer())) return brain->camera_->Aspect();
  }
  return 1;
}

VirtualCamera* VirtualCameras::BestFor(const CameraBrain& brain) const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras_) {
    if (brain.Layers.Contains(camera->Object().Layer()) && (!best || camera->Priority >= best->Priority)) best = camera;
  }
  return best;
}

void RegisterCamera(Engine& engine) {
  engine.Register<CameraBrain, FramingFollower, TargetGroup, VirtualCamera>();
  engine.Get<VirtualCameras>();
}

}  // namespace tandemere::engine
