/*
 * Carries the settings for a camera that lives outside the rig: the camera itself, two zoom
 * amplitudes and a blend time. `Describe` names the fields to be filled in, and the accessors then
 * only read them.
 */
#pragma once

#include "client/Prelude.h"
#include "platform/engine/camera/VirtualCamera.h"

namespace tandemere::client {

/// Describes a camera from outside the rig to `VirtualCamController::SetupCustomCamera`.
class VirtualCamProperties final : public Component {
 public:
  static void Describe(Fields<VirtualCamProperties>& fields) {
    // Required, because `VirtualCamera()` dereferences this handle without a test; the authored
    // numbers below start at zero instead.
    fields.Required("virtualCamera", &VirtualCamProperties::virtual_camera_);
    fields.Authored("zoomInAmplitude", &VirtualCamProperties::zoom_in_amplitude_);
    fields.Authored("zoomOutAmplitude", &VirtualCamProperties::zoom_out_amplitude_);
    fields.Authored("transitionTime", &VirtualCamProperties::transition_time_);
  }

  engine::VirtualCamera& VirtualCamera() const { return *virtual_camera_; }
  float ZoomInAmplitude() const { return zoom_in_amplitude_; }
  float ZoomOutAmplitude() const { return zoom_out_amplitude_; }
  /// The seconds that the blend to it takes.
  float TransitionTime() const { return transition_time_; }

 private:
  Handle<engine::VirtualCamera> virtual_camera_;
  float zoom_in_amplitude_ = 0;
  float zoom_out_amplitude_ = 0;
  float transition_time_ = 0;
};

}  // namespace tandemere::client
