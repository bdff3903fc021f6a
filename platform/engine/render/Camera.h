#pragma once

#include <optional>

#include "platform/engine/render/View.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// Draws the world to the whole screen, looking along its object's z. Screen points are pixels from the bottom left.
class Camera final : public Component {
 public:
  static void Describe(Fields<Camera>& fields);

  /// The first enabled camera that is marked as the main one, or null.
  static Camera* Main();

  /// The screen's width over its height.
  float Aspect() const;
  /// To clip space, with depth from -1 to 1, from a space in which -z is ahead.
  Mat4 Projection() const { return ProjectionFor(Aspect()); }
  /// Holds, whatever the lens settings say, until it is reset.
  void SetProjection(const Mat4& projection) { projection_ = projection; }
  void ResetProjection() { projection_.reset(); }
  Mat4 WorldToCamera() const { return GetView().WorldToCamera(); }

  View GetView() const { return ViewFor(Aspect()); }
  /// For a picture of another shape than the screen.
  View ViewFor(float aspect) const;

  /// x and y from 0 to 1 across the view; z is the distance ahead, negative behind the camera.
  Vec3 WorldToViewport(Vec3 point) const;
  /// x and y in pixels; z as above.
  Vec3 WorldToScreen(Vec3 point) const;
  /// The point `point.z` ahead that shows at the pixel `point.xy`.
  Vec3 ScreenToWorld(Vec3 point) const;
  /// Starts on the near plane.
  Ray ScreenToRay(Vec2 pixel) const;

  /// Vertical, in degrees.
  float FieldOfView = 60;
  float NearClip = 0.3f;
  float FarClip = 1000;
  bool Orthographic = false;
  /// Half the height of an orthographic view, in world units.
  float OrthographicSize = 5;
  /// Cameras draw from the lowest order to the highest.
  int Order = 0;
  LayerMask Layers = LayerMask::Everything();
  ClearMode Clear = ClearMode::Sky;
  Color Background = kBlack;
  bool IsMain = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  Mat4 ProjectionFor(float aspect) const;
  Vec2 ScreenSize() const;

  std::optional<Mat4> projection_;
};

}  // namespace tandemere::engine
