/*
 * Moves the view between three cameras as the room controller raises its signals, and shows
 * bubbles as the simulation reports who is editing. OnCreate subscribes to the room and builds
 * eight corner objects, which a target group follows. A tapped slot's model has its bounds spread
 * over those corners, and the furniture camera then frames the group. The local user's start and
 * stop go out as simulation commands, while bubbles come from simulation events and, for those who
 * were editing earlier, from one look at the current frame.
 */
#include "client/Space/SpaceCustomization/SpaceCustomizationCamController.h"

#include <algorithm>

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/Cameras/VirtualCamController.h"
#include "client/Avatars/PlayerInstances/PlayerIndicators.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

constexpr float kMaxDollyIn = 1;
constexpr float kMaxDollyOut = 6;

/// From a box's centre to its corners, in half sizes.
constexpr std::array<Vec3, SpaceCustomizationCamController::kBoundingBoxPositionsCount> kCorners{
    {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}};

using SimRunnerExtensions::SendIfPlaying;

/// Nothing for a model that draws nothing.
std::optional<Bounds> WorldBoundsOf(const TDModel& model) {
  // Starts out empty and not as a zero box, which would stretch the result to the world's origin.
  std::optional<Bounds> all;
  for (const Handle<TDMesh>& mesh : model.Meshes()) {
    const Renderer* renderer = mesh->GetRenderer();
    const std::optional<Bounds> one = renderer ? renderer->WorldBounds() : std::nullopt;
    if (!one) continue;
    // The first box found becomes the start, and encapsulating itself right after changes nothing.
    // Meshes without a renderer or bounds were passed over above.
    if (!all) all = one;
    all->Encapsulate(*one);
  }
  return all;
}

}  // namespace

void SpaceCustomizationCamController::Describe(Fields<SpaceCustomizationCamController>& fields) {
  using Self = SpaceCustomizationCamController;
  fields.Required("camParent", &Self::cam_parent_);
  fields.Required("animationCurve", &Self::animation_curve_);
  fields.Required("camStartingPoint", &Self::cam_starting_point_);
  fields.Required("camRoom", &Self::cam_room_);
  fields.Required("camFurniture", &Self::cam_furniture_);
  fields.Authored("groupFramingSize", &Self::group_framing_size_);
  fields.Required("spaceCustomizationIcon", &Self::icon_);
  fields.Authored("iconOffset", &Self::icon_offset_);
  fields.Authored("iconSize", &Self::icon_size_);
  // This and the group below may be left unset, since PopulateTargetGroup makes whichever is
  // missing.
  fields.Authored("virtualCamTargetGroupParent", &Self::target_group_parent_);
  fields.Authored("virtualCamTargetGroup", &Self::target_group_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::room_);
  fields.Injected(&Self::views_);
  fields.Injected(&Self::events_);
}

void SpaceCustomizationCamController::OnCreate() {
  using Self = SpaceCustomizationCamController;
  cam_parent_->SetActive(false);
  // These subscriptions last until OnDestroy, whereas those to the simulation are dropped in
  // OnDisable and made again in OnEnable.
  room_events_ += room_->OnShowEditSpaceMode.Subscribe(this, &Self::HandleShowEditSpaceMode);
  room_events_ += room_->OnHideEditSpaceMode.Subscribe(this, &Self::HandleHideEditSpaceMode);
  room_events_ += room_->OnEntireRoomSelected.Subscribe(this, &Self::SelectRoom);
  room_events_ += room_->OnSlotClick.Subscribe(this, &Self::HandleSlotClick);
  room_events_ += room_->OnSlotModelUpdated.Subscribe(this, &Self::HandleSlotModelUpdated);
  PopulateTargetGroup();
}

void SpaceCustomizationCamController::OnEnable() {
  sim_events_ += events_->Subscribe<sim::EventSpaceCustomizationEditStart>(
      [this](const auto& event) { ShowBubble(event.PlayerInfo.EntityRef); });
  sim_events_ += events_->Subscribe<sim::EventSpaceCustomizationEditStop>(
      [this](const auto& event) { HideBubble(event.PlayerInfo.EntityRef); });
}

// The room's events.

void SpaceCustomizationCamController::HandleShowEditSpaceMode() {
  // The cameras' parent is switched on first, so that the starting camera is active by the time it
  // is placed and chosen.
  StartCustomizing();
  SelectStartingPoint();
}

void SpaceCustomizationCamController::HandleHideEditSpaceMode() {
  ResetCameras();
  StopCustomizing();
}

void SpaceCustomizationCamController::HandleSlotClick(SpaceCustomizationSlot& slot) {
  // Needs a slot with at least one tag, as at(0) throws otherwise. The tag is kept and not the
  // slot, for HandleSlotModelUpdated to compare with.
  selected_furniture_tag_ = slot.Tags().at(0);
  SelectObject(slot.TDModel());
}

void SpaceCustomizationCamController::HandleSlotModelUpdated(SpaceCustomizationSlot& slot) {
  // Frames the furniture anew when its model changes, since the corners still mark the old model's
  // box. Nothing happens before the first tap. The match is by tag, so another slot that carries
  // the remembered tag is framed too.
  if (selected_furniture_tag_ && std::ranges::count(slot.Tags(), *selected_furniture_tag_) > 0) {
    SelectObject(slot.TDModel());
  }
}

void SpaceCustomizationCamController::StartCustomizing() {
  cam_parent_->SetActive(true);
  // No bubble is shown from here: the local user's own comes through the same events as everyone
  // else's.
  SendIfPlaying(sim::SpaceCustomizationEditStartCmd());
}

void SpaceCustomizationCamController::StopCustomizing() {
  cam_parent_->SetActive(false);
  SendIfPlaying(sim::SpaceCustomizationEditStopCmd());
}

// Cameras.

void SpaceCustomizationCamController::ResetCameras() {
  for (const Handle<VirtualCamProperties>& camera : {cam_starting_point_, cam_room_, cam_furniture_}) {
    camera->VirtualCamera().Priority = kStandbyCameraPriority;
  }
}

void SpaceCustomizationCamController::SwitchTo(const VirtualCamProperties& camera) {
  // Lowers all three before one is raised. Otherwise the camera used before would stay at 20 and
  // compete with the new one.
  ResetCameras();
  cam_rig_->VirtualCamController->SetupCustomCamera(camera, kCurrentCameraPriority, animation_curve_);
}

void SpaceCustomizationCamController::SelectStartingPoint() {
  const SceneObject& following = cam_rig_->VirtualCamera->Object();
  SceneObject& start = cam_starting_point_->VirtualCamera().Object();
  // Edit mode opens from where the rig's camera is at that moment, so the pose is copied at each
  // start.
  start.SetPose(following.Position(), following.Rotation());
  // The step of 5 is taken along the axes of the object's parent, because it is added to the local
  // position.
  start.SetLocalPosition(start.LocalPosition() - kForward * kStartingPointZoomOut);
  SwitchTo(*cam_starting_point_);
}

void SpaceCustomizationCamController::SelectObject(const TDModel* model) {
  // Without a model the corners stay where they last were, and the camera still switches to them.
  if (model) CalculateBoundingBox(*model);
  VirtualCamera& camera = cam_furniture_->VirtualCamera();
  SetupCamFramingTransposer(camera);
  SwitchTo(*cam_furniture_);
  // Comes after the switch, so that the target group is what the camera ends up following,
  // whatever the setup did.
  camera.Follow = &target_group_->Object();
}

void SpaceCustomizationCamController::PopulateTargetGroup() {
  // Authored objects win over new ones. A new group goes under this object, but the corners get a
  // parent of their own in the scene.
  if (!target_group_parent_) target_group_parent_ = &Object().AddChild("VirtualCamTargetGroup");
  if (!target_group_) target_group_ = &target_group_parent_->Add<TargetGroup>();
  SceneObject& parent = Object().GetScene().AddObject("BoundingBoxPositionsParent");
  for (size_t i = 0; i < kBoundingBoxPositionsCount; ++i) {
    bounding_box_positions_[i] = &parent.AddChild(Format("BoundingBoxPosition {0}", i));
    // Each corner joins with the same numbers, so none counts for more than another. The objects
    // are made once and only moved later, which keeps the group's membership fixed.
    target_group_->AddMember(*bounding_box_positions_[i], 1, 0);
  }
}

void SpaceCustomizationCamController::CalculateBoundingBox(const TDModel& model) {
  const std::optional<Bounds> box = WorldBoundsOf(model);
  // A model that draws nothing leaves the previous corners in place.
  if (!box) return;
  for (size_t i = 0; i < kBoundingBoxPositionsCount; ++i) {
    // Centre (2, 1, 0) with extents (1, 0.5, 0.5) puts corner 0 at (1, 0.5, -0.5) and corner 6 at
    // (3, 1.5, 0.5). These are world positions already, and ToWorld leaves them alone only while
    // this object has the identity pose.
    bounding_box_positions_[i]->SetPosition(Object().ToWorld(box->Center + box->Extents * kCorners[i]));
  }
}

void SpaceCustomizationCamController::SetupCamFramingTransposer(VirtualCamera& camera) const {
  auto* follower = camera.Object().Get<FramingFollower>();
  // A camera without a framing follower keeps its own settings, and SelectObject goes on to use
  // it.
  if (!follower) return;
  follower->Adjustment = GroupAdjustment::DollyOnly;
  follower->GroupFramingSize = group_framing_size_;
  follower->MaxDollyIn = kMaxDollyIn;
  follower->MaxDollyOut = kMaxDollyOut;
}

// Bubbles.

Task<> SpaceCustomizationCamController::ShowEarlierEditors() {
  // Start events tell only of those who begin after the subscription. Anyone already editing is
  // found through the component in the frame, for which there has to be a verified frame first.
  co_await WaitUntil([] { return SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame().has_value(); });
  // The views follow their entities.
  co_await NextFrame();
  // Asked for again, because the game seen before the wait may have ended in the meantime.
  const std::optional<GameFrame> game = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!game) co_return;
  for (const auto& [entity, editing] : game->Frame.Filter<sim::SpaceCustomization>()) ShowBubble(entity);
}

void SpaceCustomizationCamController::ShowBubble(lockstep::EntityRef entity) {
  ThoughtBubbleView* bubble = ThoughtBubbleSystem::Find(*views_, entity);
  // An entity can be reported both by an event and by ShowEarlierEditors, and a bubble that is
  // already up isn't started again. An entity without a view is passed over.
  if (bubble && !bubble->IsActive()) bubble->Show(icon_, icon_offset_, icon_size_, nullptr);
}

void SpaceCustomizationCamController::HideBubble(lockstep::EntityRef entity) {
  if (ThoughtBubbleView* bubble = ThoughtBubbleSystem::Find(*views_, entity)) bubble->Hide();
}

}  // namespace tandemere::client
