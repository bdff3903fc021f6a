#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Fields.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class Camera;

/// What a camera draws over.
enum class ClearMode : uint8_t {
  Sky,
  Color,
  /// Keeps the picture of the cameras before it, and forgets only their depths.
  Depth,
};
TD_ENUM_NAMES(ClearMode, Sky, Color, Depth)

/// One look at the world.
struct View {
  /// In the camera's space x is right, y is up and -z is ahead, which is what `Projection` expects.
  Mat4 WorldToCamera() const;
  Mat4 WorldToClip() const { return Projection * WorldToCamera(); }
  bool IsOrthographic() const { return Projection[2][3] == 0; }
  Vec3 Right() const { return Rotation * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation * Vec3(0, 1, 0); }
  Vec3 Forward() const { return Rotation * Vec3(0, 0, 1); }

  /// Null for a view that no camera component made, such as a model preview.
  const Camera* Source = nullptr;
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  /// To clip space, with depth from -1 to 1.
  Mat4 Projection{1};
  LayerMask Layers = LayerMask::Everything();
  ClearMode Clear = ClearMode::Sky;
  Color Background{0, 0, 0, 1};
};

/// The space that a view takes in.
class Frustum {
 public:
  explicit Frustum(const Mat4& world_to_clip);

  /// Both may say yes to something just outside a corner, but never say no to something inside.
  bool Touches(const Bounds& bounds) const;
  bool Touches(const Vec3& center, float radius) const;

  /// Left, right, bottom, top, near and far: a unit normal that points inwards, and in w the distance from the origin.
  const std::array<Vec4, 6>& Planes() const { return planes_; }

 private:
  std::array<Vec4, 6> planes_;
};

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
