#pragma once

#include <optional>
#include <vector>

#include "client/Avatars/Cameras/FollowCameraController.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class EntityViewUpdater;
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::sim {
class Frame;
}

namespace tandemere::client {

class CameraRig;
class _GestureToPan;

/// Drives a `CameraRig`: it follows the local player's controlled entity, from far enough to show the other players'.
/// A pinch frees the camera; a pan moves it only once it is free.
class VirtualCameraController final : public FollowCameraController {
 public:
  static void Describe(Fields<VirtualCameraController>& fields);

  bool IsFollowingPlayerControlledEntity() const { return IsFollowing(); }

 private:
  void OnCreate() override;
  void OnLate() override;
  bool IsFollowing() const override;
  void HandleZoomBegin() override;

  void SubscribeToSimulation();
  void HandleLocalEntityDespawned();
  /// Answers false, and does nothing, when the entity has no view.
  bool FocusLocalPlayerControlledEntity(lockstep::EntityRef entity);
  void ResetPlayerControlledEntityPositions(const sim::Frame& frame);
  /// Without a game, it goes by the positions that it saw last.
  void UpdateCameraDistance(const lockstep::SimGame* game);

  CameraRig* camera_rig_ = nullptr;
  _GestureToPan* gesture_to_pan_ = nullptr;
  runner::EntityViewUpdater* entity_view_updater_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;

  /// Events arrive before that frame's views are made, so the focus waits for the late hook.
  std::optional<lockstep::EntityRef> entity_to_focus_;
  std::vector<Vec3> positions_;
};

}  // namespace tandemere::client
