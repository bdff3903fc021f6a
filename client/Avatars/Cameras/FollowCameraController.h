#pragma once

#include <optional>
#include <span>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::engine {
class Camera;
}  // namespace tandemere::engine

namespace tandemere::lockstep {
class SimGame;
}  // namespace tandemere::lockstep

namespace tandemere::runner {
class EntityViewUpdater;
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::sim {
class Frame;
}  // namespace tandemere::sim

namespace tandemere::client {

class CameraRig;
class GestureToZoom;
class PanGesture;
class _GestureToPan;

/// What the controllers of both rigs share: a default camera that follows a target from far enough to show the other
/// players, and a panner camera that takes over while the user pans or zooms.
///
/// The panner camera hangs from three nested objects. The outer one, the panner, slides over the ground; the pivot in
/// it is put where the live camera was; and the zoomer in that moves along the line of sight.
class FollowCameraController : public Component {
 public:
  /// The priority of a camera that is to be live, and those at which the two rest.
  static constexpr int kTargetPriority = 21;
  static constexpr int kDefaultPriority = 10;
  static constexpr int kPannerPriority = 9;

  static void Describe(Fields<FollowCameraController>& fields);

  /// Puts the rig's cameras at rest, which makes the default one live.
  virtual void ResetCameras();
  void FocusInitialTarget();
  /// The distance, within the authored bounds, that puts the outermost of these positions at the edge of the view.
  virtual float GetCameraDistance(std::span<const Vec3> positions) const;

  /// Backwards from where the zoom began.
  void ZoomTo(float distance) { zoom_.Target = distance; }
  void ResetZoom() { zoom_ = {zoom_start_, zoom_start_, 0}; }
  void ClearZoom();
  void ClearPan();
  void ResetCamPanner();
  virtual void ResetCamPannerZoomerPositions();
  void ResetCamPivotTransform();
  void TurnOnCamPanner();
  /// Hands over to the panner camera, unless the rig is following its player or has done so already.
  void SetCameraFreeMovement();

 protected:
  /// The parts of a rig that both generations have.
  struct Rig {
    Handle<Camera> Primary;
    Handle<CameraBrain> Brain;
    Handle<VirtualCamera> Default;
    Handle<VirtualCamera> Panner;
  };

  /// How much nearer and further a pinch can take the camera.
  struct ZoomAmplitudes {
    float In = 0;
    float Out = 0;
  };

  /// For the create hook.
  void TakeOver(Rig rig, PanGesture& pan);
  void OnStart() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  virtual bool IsFollowing() const = 0;
  bool IsMovingFreely() const { return is_panning_ || is_zooming_; }
  /// Makes the default camera live at this distance from its target.
  void FollowAt(float distance);
  void SmoothPanAndZoom();

  // The gestures. A start is passed on only if that gesture is enabled.
  virtual void HandleStartPan();
  virtual void HandleClearPan() { ClearPan(); }
  virtual void HandleZoomBegin();
  virtual void HandleZoomUpdate(float scale);
  virtual void HandleZoomEnd() { ClearZoom(); }
  /// Has the next pan start where the last one was heading, or else where the camera was.
  void KeepPanOffset() { pan_origin_ = pan_.Target; }
  void DropPanOffset() { pan_origin_ = kZero; }

  /// Vertical, in degrees.
  float fov_default_ = 12.7f;
  Handle<SceneObject> initial_follow_target_;
  Handle<SceneObject> panner_;
  Handle<SceneObject> pivot_;
  Handle<SceneObject> zoomer_;

  Rig rig_;
  ZoomAmplitudes current_zoom_amplitudes_;
  Subscriptions subscriptions_;

 private:
  struct DistanceRange {
    static void Describe(Fields<DistanceRange>& fields);

    float Min = 0;
    float Max = 0;
  };

  template <class T>
  struct Smoothed {
    T Current{0};
    T Target{0};
    T Velocity{0};

    T Advance(float smooth_time, float delta_time) {
      return Current = SpringTowards(Current, Target, Velocity, smooth_time, delta_time);
    }
  };

  FramingFollower& DefaultFollower() const { return rig_.Default->Object().Require<FramingFollower>(); }
  void HandleSetPan(Vec3 offset);

  DistanceRange player_camera_distance_;
  bool is_panning_enabled_ = true;
  bool is_zooming_enabled_ = true;
  float zoom_in_amplitude_ = 15;
  float zoom_out_amplitude_ = 15;
  // In seconds.
  float pan_smooth_time_ = 0.07f;
  float zoom_smooth_time_ = 0.5f;
  float transition_cam_to_default_ = 0.5f;
  float transition_default_to_zoom_ = 0.5f;
  Curve animation_curve_default_;

  GestureToZoom* gesture_to_zoom_ = nullptr;

  bool is_panning_ = false;
  Vec3 pan_origin_{0};
  Smoothed<Vec3> pan_;
  bool is_zooming_ = false;
  float zoom_start_ = 0;
  Smoothed<float> zoom_;
};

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
