#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Material.h"

namespace tandemere::client {

class InputManager;
class ObjectRotator;
class TuvletBuilder;
class TuvletBuilderMapping;

/// Shows the avatar that is being edited, through the camera that suits the part in hand. It is registered with the
/// `TuvletBuilder` for as long as it exists. A camera's id is the name of its object.
class TuvletBuilderView final : public Component {
 public:
  static constexpr int kActiveCameraPriority = 100;

  static void Describe(Fields<TuvletBuilderView>& fields);

  /// False in a view that makes no avatar of its own, until it is given one.
  bool HasTuvletInstance() const { return tuvlet_instance_; }
  void SetTuvletInstance(TuvletInstance& instance) { tuvlet_instance_ = &instance; }
  /// Throws without an avatar.
  const AvatarDefinition& CurrentAvatarDefinition() const { return tuvlet_instance_->GetUserCustomisations(); }
  /// Dresses the avatar, if there is one, and has it react.
  void RefreshInstance(const AvatarDefinition& definition);
  /// Blends to the type's camera, or to the first one.
  void SetComponentTypeSelected(std::string component_type);

  void Show();
  void Hide();

  /// An unknown id is logged and changes nothing.
  void SetCameraInstant(std::string_view camera_id) { SetCameraAnimated(camera_id, 0); }
  void SetCameraAnimated(std::string_view camera_id) { SetCameraAnimated(camera_id, camera_blend_duration_); }
  void SetCameraAnimated(std::string_view camera_id, float seconds);

 private:
  /// The values of the material's colour, direction, minimum and maximum.
  using RimLight = std::array<Vec4, 4>;

  void OnCreate() override;
  void OnEnable() override { SetCameraInstant(DefaultCameraID()); }
  void OnDestroy() override;

  void CreateTuvletInstance();
  void TryPlayAnimation();

  const std::string& DefaultCameraID() const { return target_cameras_.at(0)->Object().Name(); }
  VirtualCamera* TryGetTargetCamera(std::string_view id) const;
  void CameraTransition(VirtualCamera& camera, float seconds);
  void ResetCameraPriorities();

  void SetRimLightTargetValues();
  /// Returns what the material had before.
  RimLight ExchangeRimLight(RimLight light);

  Handle<VirtualCamera> main_camera_;
  Handle<CameraBrain> main_camera_brain_;
  std::vector<Handle<VirtualCamera>> target_cameras_;
  bool create_tuvlet_instance_ = true;
  Handle<SceneObject> instance_location_;
  float camera_blend_duration_ = 0.25f;
  Handle<InputManager> input_manager_;
  TuvletInstance::Controller tuvlet_animator_controller_;
  std::shared_ptr<TuvletBuilderMapping> mapping_;
  Handle<ObjectRotator> object_rotator_;
  std::shared_ptr<Material> material_;
  Color rim_colour_ = kWhite;
  Vec3 rim_direction_{0.7f, -0.5f, 2};
  float rim_min_ = 0.61f;
  float rim_max_ = 1.05f;

  TuvletBuilder* tuvlet_builder_ = nullptr;
  TuvletInstance::Pool* tuvlet_instance_pool_ = nullptr;

  Handle<TuvletInstance> tuvlet_instance_;
  std::string cached_component_type_;
  bool currently_shown_ = false;
  /// As authored, for each target camera.
  std::vector<int> camera_priorities_;
  /// The avatars in the space share the material, so they get their light back when the view hides.
  RimLight space_rim_light_{};
};

}  // namespace tandemere::client
