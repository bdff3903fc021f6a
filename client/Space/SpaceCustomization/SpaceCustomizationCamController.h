#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/Prelude.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::engine {
class TargetGroup;
class VirtualCamera;
struct Sprite;
}  // namespace tandemere::engine

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::client {

class CamRig;
class InjectingEntityViewUpdater;
class SpaceCustomizationRoomController;
class SpaceCustomizationSlot;
class TDModel;
class VirtualCamProperties;

/// Takes over the view while the local user edits the room, tells the simulation that they are editing, and shows a
/// thought bubble over everyone who is. Its object must stand at the origin, unturned: what it frames is placed through
/// that object.
class SpaceCustomizationCamController final : public Component {
 public:
  static constexpr int kCurrentCameraPriority = 20;
  static constexpr int kStandbyCameraPriority = 0;
  /// How far the first view of edit mode steps back from the rig's.
  static constexpr float kStartingPointZoomOut = 5;
  static constexpr size_t kBoundingBoxPositionsCount = 8;

  static void Describe(Fields<SpaceCustomizationCamController>& fields);

 private:
  void OnCreate() override;
  void OnStart() override { Run(ShowEarlierEditors()); }
  void OnEnable() override;
  void OnDisable() override { sim_events_.Reset(); }
  void OnDestroy() override { room_events_.Reset(); }

  void HandleShowEditSpaceMode();
  void HandleHideEditSpaceMode();
  void HandleSlotClick(SpaceCustomizationSlot& slot);
  void HandleSlotModelUpdated(SpaceCustomizationSlot& slot);
  void StartCustomizing();
  void StopCustomizing();

  void ResetCameras();
  void SwitchTo(const VirtualCamProperties& camera);
  void SelectStartingPoint();
  void SelectRoom() { SwitchTo(*cam_room_); }
  void SelectObject(const TDModel* model);
  void PopulateTargetGroup();
  void CalculateBoundingBox(const TDModel& model);
  void SetupCamFramingTransposer(VirtualCamera& camera) const;

  Task<> ShowEarlierEditors();
  void ShowBubble(lockstep::EntityRef entity);
  void HideBubble(lockstep::EntityRef entity);

  /// Holds the three cameras, and is active in edit mode.
  Handle<SceneObject> cam_parent_;
  Curve animation_curve_;
  Handle<VirtualCamProperties> cam_starting_point_;
  Handle<VirtualCamProperties> cam_room_;
  Handle<VirtualCamProperties> cam_furniture_;
  /// The share of the screen that a tapped piece of furniture fills.
  float group_framing_size_ = 0.25f;
  std::shared_ptr<Sprite> icon_;
  Vec2 icon_offset_{0};
  Vec2 icon_size_{64};
  Handle<SceneObject> target_group_parent_;
  Handle<TargetGroup> target_group_;

  CamRig* cam_rig_ = nullptr;
  SpaceCustomizationRoomController* room_ = nullptr;
  InjectingEntityViewUpdater* views_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;

  /// The corners of the furniture that is framed.
  std::array<Handle<SceneObject>, kBoundingBoxPositionsCount> bounding_box_positions_;
  /// The first tag of the slot that was tapped last.
  std::optional<std::string> selected_furniture_tag_;
  Subscriptions room_events_;
  Subscriptions sim_events_;
};

}  // namespace tandemere::client
