/*
 * Presents the edited avatar: it spawns or is given an instance, applies definitions to it,
 * chooses among the target cameras and swaps the rim light on a shared material. Selecting a
 * component type moves the camera at once and is remembered, so that the next RefreshInstance can
 * play that type's reaction. Show and Hide work as a pair around currently_shown_, with the
 * material's earlier light kept in between.
 */
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"
#include "client/Play/Input/InputManager.h"
#include "client/Shell/Logging/Log.h"

namespace tandemere::client {
namespace {

constexpr std::string_view kIdleStateName = "Idle";
// The order matches RimLight, since ExchangeRimLight pairs the two by index.
const std::array<PropertyId, 4> kRimProperties{"_RimColor", "_RimDir", "_RimMin", "_RimMax"};

}  // namespace

void TuvletBuilderView::Describe(Fields<TuvletBuilderView>& fields) {
  fields.Required("mainCamera", &TuvletBuilderView::main_camera_);
  fields.Required("mainCameraBrain", &TuvletBuilderView::main_camera_brain_);
  fields.Required("targetCameras", &TuvletBuilderView::target_cameras_);
  fields.Authored("createTuvletInstance", &TuvletBuilderView::create_tuvlet_instance_);
  fields.Authored("instanceLocation", &TuvletBuilderView::instance_location_);
  fields.Authored("cameraBlendDuration", &TuvletBuilderView::camera_blend_duration_);
  fields.Required("inputManager", &TuvletBuilderView::input_manager_);
  fields.Authored("tuvletAnimatorController", &TuvletBuilderView::tuvlet_animator_controller_);
  fields.Required("tuvletBuilderMapping", &TuvletBuilderView::mapping_);
  fields.Required("objectRotator", &TuvletBuilderView::object_rotator_);
  fields.Required("material", &TuvletBuilderView::material_);
  fields.Authored("rimColour", &TuvletBuilderView::rim_colour_);
  fields.Authored("rimDirection", &TuvletBuilderView::rim_direction_);
  fields.Authored("rimMin", &TuvletBuilderView::rim_min_);
  fields.Authored("rimMax", &TuvletBuilderView::rim_max_);
  fields.Injected(&TuvletBuilderView::tuvlet_builder_);
  fields.Injected(&TuvletBuilderView::tuvlet_instance_pool_);
}

void TuvletBuilderView::OnCreate() {
  if (create_tuvlet_instance_) CreateTuvletInstance();
  // The authored priorities must be recorded before the first reset, which reads them back with
  // at() and would throw on an empty list. The camera choice in OnEnable depends on them too. The
  // view registers itself last, once this is set up.
  for (const Handle<VirtualCamera>& camera : target_cameras_) camera_priorities_.push_back(camera->Priority);
  ResetCameraPriorities();
  tuvlet_builder_->RegisterView(*this);
}

void TuvletBuilderView::OnDestroy() {
  // A view destroyed while shown still has to give the material its light back. If it is already
  // hidden, this does nothing.
  Hide();
  tuvlet_builder_->UnregisterView(*this);
}

void TuvletBuilderView::CreateTuvletInstance() {
  for (SceneObject* stand_in : instance_location_->Children()) stand_in->SetActive(false);
  tuvlet_instance_ = &tuvlet_instance_pool_->Spawn(*instance_location_, {}, tuvlet_animator_controller_);
}

void TuvletBuilderView::RefreshInstance(const AvatarDefinition& definition) {
  if (!tuvlet_instance_) return;
  tuvlet_instance_->SetUserCustomisations(definition);
  tuvlet_instance_->Rebuild();
  TryPlayAnimation();
}

// Needs an avatar, which RefreshInstance has checked. The trigger is set from the idle state
// alone, so an edit made during a reaction does not start another.
void TuvletBuilderView::TryPlayAnimation() {
  const std::string trigger = mapping_->GetAnimationTrigger(cached_component_type_);
  Animator& animator = *tuvlet_instance_->Animator();
  if (!trigger.empty() && animator.IsInState(kIdleStateName)) animator.SetTrigger(ParameterId(trigger));
}

void TuvletBuilderView::SetComponentTypeSelected(std::string component_type) {
  cached_component_type_ = std::move(component_type);
  const std::string camera_id = mapping_->GetAssociatedCamera(cached_component_type_);
  SetCameraAnimated(camera_id.empty() ? DefaultCameraID() : camera_id);
}

void TuvletBuilderView::Show() {
  // A second Show in a row must stop here. Otherwise it would save the editor's own light as
  // space_rim_light_, and Hide would then restore the wrong values.
  if (std::exchange(currently_shown_, true)) return;
  object_rotator_->ResetInstant();
  SetRimLightTargetValues();
  main_camera_->Object().SetActive(true);
  input_manager_->Object().SetActive(true);
}

void TuvletBuilderView::Hide() {
  if (!std::exchange(currently_shown_, false)) return;
  ExchangeRimLight(space_rim_light_);
  main_camera_->Object().SetActive(false);
  input_manager_->Object().SetActive(false);
}

void TuvletBuilderView::SetCameraAnimated(std::string_view camera_id, float seconds) {
  if (VirtualCamera* camera = TryGetTargetCamera(camera_id)) return CameraTransition(*camera, seconds);
  TD_LOG_FORCE(LogType::Error, "Could not find camera matching ID: {0}", camera_id);
}

VirtualCamera* TuvletBuilderView::TryGetTargetCamera(std::string_view id) const {
  // The first camera with the name wins if two share it.
  for (VirtualCamera* camera : target_cameras_) {
    if (camera && camera->Object().Name() == id) return camera;
  }
  return nullptr;
}

void TuvletBuilderView::CameraTransition(VirtualCamera& camera, float seconds) {
  // The reset comes first because it lowers and deactivates the target cameras, the chosen one
  // included; run later, it would undo the two lines that raise and activate it.
  ResetCameraPriorities();
  main_camera_brain_->BlendSeconds = seconds;
  camera.Priority = kActiveCameraPriority;
  camera.Object().SetActive(true);
}

void TuvletBuilderView::ResetCameraPriorities() {
  for (size_t i = 0; i < target_cameras_.size(); ++i) {
    target_cameras_[i]->Priority = camera_priorities_.at(i);
    target_cameras_[i]->Object().SetActive(false);
  }
}

void TuvletBuilderView::SetRimLightTargetValues() {
  // The direction fills x, y and z with w at 0, and the minimum and maximum each sit in x, because
  // the material is read and written in whole vectors.
  space_rim_light_ = ExchangeRimLight(
      {rim_colour_.ToVec4(), Vec4(rim_direction_, 0), Vec4(rim_min_, 0, 0, 0), Vec4(rim_max_, 0, 0, 0)});
}

TuvletBuilderView::RimLight TuvletBuilderView::ExchangeRimLight(RimLight light) {
  RimLight previous;
  for (size_t i = 0; i < light.size(); ++i) {
    // Each value is read before it is overwritten, which is what lets Hide put the old light back.
    previous[i] = material_->GetVector(kRimProperties[i]);
    material_->SetVector(kRimProperties[i], light[i]);
  }
  return previous;
}

}  // namespace tandemere::client
