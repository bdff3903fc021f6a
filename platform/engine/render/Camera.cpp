/*
 * Converts between world, viewport and screen positions, builds the matrices of a view, and tests
 * bounds against its frustum. The world's forward is +z while camera space looks along -z, so the
 * sign of z is flipped wherever the two meet. Enabled cameras are listed in `RenderSystem`, which
 * `Main` searches and which also supplies the screen size.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/engine/render/RenderSystem.h"

namespace tandemere::engine {

Mat4 View::WorldToCamera() const {
  // The transpose of a rotation is its inverse, so this turns world directions into the camera's
  // axes.
  const Mat3 turn = glm::transpose(Mat3(Right(), Up(), -Forward()));
  Mat4 matrix(turn);
  matrix[3] = Vec4(turn * -Position, 1);
  return matrix;
}

Frustum::Frustum(const Mat4& world_to_clip) {
  const Mat4 rows = glm::transpose(world_to_clip);
  // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Each bound is
  // one plane: x + w >= 0 is the last row plus the first.
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  // Unit normals make plane distances true world lengths, which the comparison with a radius
  // relies on.
  for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool Frustum::Touches(const Bounds& bounds) const {
  return std::ranges::all_of(planes_, [&](const Vec4& plane) {
    const Vec3 normal(plane);
    // The right side is how far the box reaches along the normal: extents (2, 1, 1) reach 2 along
    // x. A box is rejected only when wholly behind one plane, so one just outside a corner of the
    // frustum may still pass.
    return glm::dot(normal, bounds.Center) + plane.w >= -glm::dot(glm::abs(normal), bounds.Extents);
  });
}

bool Frustum::Touches(const Vec3& center, float radius) const {
  return std::ranges::all_of(planes_,
                             [&](const Vec4& plane) { return glm::dot(Vec3(plane), center) + plane.w >= -radius; });
}

void Camera::Describe(Fields<Camera>& fields) {
  fields.Authored("fieldOfView", &Camera::FieldOfView);
  fields.Authored("nearClip", &Camera::NearClip);
  fields.Authored("farClip", &Camera::FarClip);
  fields.Authored("orthographic", &Camera::Orthographic);
  fields.Authored("orthographicSize", &Camera::OrthographicSize);
  fields.Authored("order", &Camera::Order);
  fields.Authored("layers", &Camera::Layers);
  fields.Authored("clear", &Camera::Clear);
  fields.Authored("background", &Camera::Background);
  fields.Authored("main", &Camera::IsMain);
}

Camera* Camera::Main() {
  for (Camera* camera : Engine::Current().Get<RenderSystem>().cameras_) {
    if (camera->IsMain) return camera;
  }
  return nullptr;
}

float Camera::Aspect() const { return ScreenSize().x / ScreenSize().y; }

View Camera::ViewFor(float aspect) const {
  return {this, Object().Position(), Object().Rotation(), ProjectionFor(aspect), Layers, Clear, Background};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const View view = GetView();
  const Vec3 seen = TransformPoint(view.WorldToCamera(), point);
  const Vec4 clip = view.Projection * Vec4(seen, 1);
  // A point in the camera's own plane has no place in the view.
  if (clip.w == 0) return kZero;
  // Maps x and y from -1..1 to 0..1, and gives z as the distance ahead of the camera, negative
  // behind it.
  return {Vec2(clip) / clip.w * 0.5f + 0.5f, -seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(ScreenSize(), 1); }

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  const Ray ray = ScreenToRay(point);
  const Vec3 forward = Object().Forward();
  const float start = glm::dot(ray.Origin - Object().Position(), forward);
  // `point.z` is depth along the camera's forward, but the ray starts on the near plane and may
  // slant. For depth 10, a start at 0.1 and a cosine of 0.8, it must run 9.9 / 0.8 = 12.375.
  return ray.At((point.z - start) / glm::dot(ray.Direction, forward));
}

Ray Camera::ScreenToRay(Vec2 pixel) const {
  // Worked out in the camera's space, where a short step from the near plane loses no precision.
  const Mat4 clip_to_camera = glm::inverse(Projection());
  const Vec2 clip = pixel / ScreenSize() * 2.f - 1.f;
  const Vec3 ahead_is_z(1, 1, -1);
  // Clip depth -1 is the near plane and 0 lies beyond it, so the two points give the ray's start
  // and direction in both perspective and orthographic views.
  const Vec3 near = ProjectPoint(clip_to_camera, {clip, -1}) * ahead_is_z;
  const Vec3 further = ProjectPoint(clip_to_camera, {clip, 0}) * ahead_is_z;
  const Quat rotation = Object().Rotation();
  return {Object().Position() + rotation * near, rotation * glm::normalize(further - near)};
}

void Camera::OnEnable() { GetEngine().Get<RenderSystem>().cameras_.push_back(this); }

void Camera::OnDisable() { std::erase(GetEngine().Get<RenderSystem>().cameras_, this); }

Mat4 Camera::ProjectionFor(float aspect) const {
  // A projection set explicitly wins over the fields and ignores `aspect`.
  if (projection_) return *projection_;
  if (!Orthographic) return glm::perspectiveRH_NO(FieldOfView * kDegreesToRadians, aspect, NearClip, FarClip);
  // `OrthographicSize` is half the view's height: size 5 at aspect 2 shows 20 by 10 units.
  const float half_width = OrthographicSize * aspect;
  return glm::orthoRH_NO(-half_width, half_width, -OrthographicSize, OrthographicSize, NearClip, FarClip);
}

Vec2 Camera::ScreenSize() const { return GetEngine().Get<RenderSystem>().ScreenSize(); }

}  // namespace tandemere::engine
