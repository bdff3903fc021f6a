#pragma once

#include <optional>

#include "platform/engine/camera/VirtualCamera.h"

namespace tandemere::engine {

class Camera;

/// Makes the camera on its object show the enabled virtual camera of highest priority; of equals, the one enabled last.
class CameraBrain final : public Component {
 public:
  static void Describe(Fields<CameraBrain>& fields);

  /// As of the last update; during a blend, the one being blended to.
  VirtualCamera* LiveCamera() const { return live_; }
  bool IsBlending() const { return blend_.has_value(); }

  /// Both are read at the moment of a switch, so changing them doesn't disturb a blend. 0 seconds is a cut.
  float BlendSeconds = 2;
  /// From the share of the time to the share of the way.
  Curve BlendCurve = Curve::EaseInOut(0, 0, 1, 1);
  /// It heeds only the virtual cameras on these layers.
  LayerMask Layers = LayerMask::Everything();

 private:
  friend class VirtualCameras;

  struct Blend {
    /// The camera being left, which keeps `From` moving; empty when another blend was interrupted.
    Handle<VirtualCamera> Source;
    Shot From;
    Curve Shape;
    float Seconds = 0;
    float Elapsed = 0;
  };

  void OnEnable() override;
  void OnDisable() override;

  void Update(VirtualCamera* best);
  void SwitchTo(VirtualCamera* camera);
  Shot PlayBlend(const Shot& to);

  Handle<Camera> camera_;
  Handle<VirtualCamera> live_;
  std::optional<Shot> shown_;
  std::optional<Blend> blend_;
};

}  // namespace tandemere::engine
