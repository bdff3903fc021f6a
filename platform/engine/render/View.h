#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Fields.h"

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

}  // namespace tandemere::engine
