#include "platform/engine/render/Lighting.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <vector>

#include "platform/engine/render/RenderSystem.h"

namespace tandemere::engine {

void Light::Describe(Fields<Light>& fields) {
  fields.Authored("color", &Light::Color);
  fields.Authored("intensity", &Light::Intensity);
  fields.Authored("castsShadows", &Light::CastsShadows);
  fields.Authored("shadowStrength", &Light::ShadowStrength);
  fields.Authored("shadowRange", &Light::ShadowRange);
  fields.Authored("shadowHeights", &Light::ShadowHeights);
}

Sunlight Light::GetSunlight() const {
  return {Object().Forward(), Vec3(Color.ToVec4()) * Intensity, CastsShadows ? ShadowStrength : 0, ShadowRange,
          ShadowHeights};
}

void Light::OnEnable() { GetEngine().Get<RenderSystem>().lights_.push_back(this); }

void Light::OnDisable() { std::erase(GetEngine().Get<RenderSystem>().lights_, this); }

void Environment::Describe(Fields<Environment>& fields) {
  fields.Authored("sky", &Environment::Sky);
  fields.Authored("ambientAbove", &Environment::AmbientAbove);
  fields.Authored("ambientBelow", &Environment::AmbientBelow);
  fields.Authored("hazeStart", &Environment::HazeStart);
  fields.Authored("hazeEnd", &Environment::HazeEnd);
  fields.Authored("hazeOpacity", &Environment::HazeOpacity);
}

void Environment::OnEnable() { GetEngine().Get<RenderSystem>().environments_.push_back(this); }

void Environment::OnDisable() { std::erase(GetEngine().Get<RenderSystem>().environments_, this); }

namespace {

/// How far towards the light a caster may stand from what it shades.
constexpr float kCasterReach = 60;
/// Leaves room for the rim of the map, in which shadows fade out.
constexpr float kMargin = 1.1f;
/// Shadows are blurred by texels, so a finer map would make them hard in close-ups.
constexpr float kSmallestSide = 16;
constexpr float kGrowthStep = 1.25f;

using Corners = std::array<Vec3, 8>;

/// Corner i takes its x, y and z from bits 0, 1 and 2 of i.
Corners CornersOf(const Vec3& low, const Vec3& high) {
  Corners corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
  }
  return corners;
}

/// Adds the ends of the part of the segment that lies inside all the planes.
void AddClipped(const Vec3& from, const Vec3& to, const std::array<Vec4, 6>& planes, std::vector<Vec3>& points) {
  float enter = 0, leave = 1;
  for (const Vec4& plane : planes) {
    const float start = glm::dot(plane, Vec4(from, 1)), end = glm::dot(plane, Vec4(to, 1));
    if (start < 0 && end < 0) return;
    if (start < 0) enter = std::max(enter, start / (start - end));
    if (end < 0) leave = std::min(leave, start / (start - end));
  }
  if (enter <= leave) points.insert(points.end(), {glm::mix(from, to, enter), glm::mix(from, to, leave)});
}

void AddClippedEdges(const Corners& corners, const std::array<Vec4, 6>& planes, std::vector<Vec3>& points) {
  for (size_t corner = 0; corner < corners.size(); ++corner) {
    for (const size_t axis : {1u, 2u, 4u}) {
      if (!(corner & axis)) AddClipped(corners[corner], corners[corner | axis], planes, points);
    }
  }
}

/// The corners of the space that lies both in the view, no deeper than `depth`, and in the box.
std::vector<Vec3> VisiblePart(const View& view, float depth, const Vec3& low, const Vec3& high) {
  const Mat4 world_to_clip = view.WorldToClip();
  const Vec4 cut = view.Projection * Vec4(0, 0, -depth, 1);
  const float far = view.IsOrthographic() ? 1 : std::min(cut.z / cut.w, 1.f);
  const Mat4 clip_to_world = glm::inverse(world_to_clip);
  Corners view_corners = CornersOf(Vec3(-1), Vec3(1, 1, far));
  for (Vec3& corner : view_corners) corner = ProjectPoint(clip_to_world, corner);

  std::array<Vec4, 6> view_planes = Frustum(world_to_clip).Planes();
  view_planes.back() = Vec4(-view.Forward(), glm::dot(view.Forward(), view_corners.back()));
  const std::array<Vec4, 6> box_planes{Vec4(1, 0, 0, -low.x),  Vec4(0, 1, 0, -low.y),  Vec4(0, 0, 1, -low.z),
                                       Vec4(-1, 0, 0, high.x), Vec4(0, -1, 0, high.y), Vec4(0, 0, -1, high.z)};
  std::vector<Vec3> points;
  AddClippedEdges(view_corners, box_planes, points);
  AddClippedEdges(CornersOf(low, high), view_planes, points);
  return points;
}

/// Turns the world so that z points at the light, and y as near the way the camera faces as a step of 30 degrees gets.
/// A view is much longer than it is wide, so this wastes far less of the map than fixed axes would.
Mat3 WorldToLight(const Vec3& direction, const Vec3& camera_forward) {
  const Vec3 ahead = glm::normalize(direction);
  const Vec3 right = glm::normalize(glm::cross(std::abs(ahead.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, 1), ahead));
  const Vec3 up = glm::cross(ahead, right);
  const Vec3 heading(camera_forward.x, 0, camera_forward.z);
  const float step = glm::radians(30.f);
  const float roll = std::round(std::atan2(glm::dot(heading, right), glm::dot(heading, up)) / step) * step;
  const float cosine = std::cos(roll), sine = std::sin(roll);
  return glm::transpose(Mat3(right * cosine - up * sine, right * sine + up * cosine, -ahead));
}

float RoundUpSide(float side) {
  const float steps = std::ceil(std::log(std::max(side / kSmallestSide, 1.f)) / std::log(kGrowthStep));
  return kSmallestSide * std::pow(kGrowthStep, steps);
}

}  // namespace

std::optional<ShadowVolume> FitShadowVolume(const View& view, const Sunlight& sun, const Bounds& receivers,
                                            int texels) {
  Vec3 low = receivers.Min(), high = receivers.Max();
  low.y = std::max(low.y, sun.ShadowHeights.x);
  high.y = std::min(high.y, sun.ShadowHeights.y);
  if (low.y > high.y) return std::nullopt;

  const float depth = sun.ShadowRange * view.Projection[1][1] / 2;
  std::vector<Vec3> points = VisiblePart(view, depth, low, high);
  if (points.empty()) return std::nullopt;

  const Mat3 to_light = WorldToLight(sun.Direction, view.Forward());
  for (Vec3& point : points) point = to_light * point;
  const Bounds box = Bounds::Around(points);
  const Vec2 size(RoundUpSide(box.Extents.x * 2 * kMargin), RoundUpSide(box.Extents.y * 2 * kMargin));
  const Vec2 texel = size / static_cast<float>(texels);
  const Vec2 corner = glm::round((Vec2(box.Center) - size / 2.f) / texel) * texel;
  const Mat4 projection = glm::orthoRH_NO(corner.x, corner.x + size.x, corner.y, corner.y + size.y,
                                          -box.Max().z - kCasterReach, -box.Min().z + kCasterReach);
  return ShadowVolume{projection * Mat4(to_light), texel};
}

}  // namespace tandemere::engine
