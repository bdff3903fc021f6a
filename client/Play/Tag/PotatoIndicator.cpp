/*
 * Keeps a marker near the screen's border, in the direction of the entity tagged TagGameIt, while
 * that entity is out of view. Each late update takes the predicted frame, projects the entity's
 * position through the main camera and has the result clamped, placed and turned. Match events
 * switch the marker too, but the next projected position sets its state anew.
 */
#include "client/Play/Tag/PotatoIndicator.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Camera.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::client {
namespace {

/// How far the indicator's centre keeps from the border, in its own widths.
constexpr float kOffsetInWidths = 0.7f;

bool IsOnScreen(Vec3 point, Vec2 screen_size) {
  return point.x >= 0 && point.y >= 0 && point.z >= 0 && point.x <= screen_size.x && point.y <= screen_size.y;
}

}  // namespace

void PotatoIndicator::Describe(Fields<PotatoIndicator>& fields) {
  fields.Required("indicatorCircle", &PotatoIndicator::indicator_circle_);
  fields.Required("indicatorFire", &PotatoIndicator::indicator_fire_);
  fields.Required("indicatorCircleRT", &PotatoIndicator::indicator_circle_rect_);
  fields.Required("indicatorRT", &PotatoIndicator::indicator_rect_);
  fields.Injected(&PotatoIndicator::screen_);
  fields.Injected(&PotatoIndicator::events_);
}

// Shrinks or stretches the way from the centre until it just touches the reach on one axis. On a
// 1000 by 600 screen with an offset of 50, the reach is (450, 250). The point (1400, 300) in front
// of the camera gives the way (900, 0), an excess of 2 and the result (950, 300); with a negative
// z the way flips and the result is (50, 300).
Vec2 PotatoIndicator::GetIndicatorPosition(Vec3 screen_point, Vec2 screen_size, float offset) {
  const Vec2 centre = screen_size / 2.f;
  const Vec2 reach = centre - offset;
  // The projection mirrors what is behind the camera through the centre.
  const Vec2 way = (Vec2(screen_point) - centre) * Sign(screen_point.z);
  const float excess = std::max(std::abs(way.x) / reach.x, std::abs(way.y) / reach.y);
  // A point exactly at the centre has no direction and an excess of zero, so the marker goes
  // straight along y instead of dividing by it.
  return centre + (std::isnormal(excess) ? way / excess : Vec2(0, reach.y));
}

void PotatoIndicator::OnCreate() {
  SetIndicatorActive(false);
  const auto show = [this](const auto&) { SetIndicatorActive(true); };
  const auto hide = [this](const auto&) { SetIndicatorActive(false); };
  subscriptions_ += events_->Subscribe<sim::EventOnMatchCreated>(hide);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchDestroyed>(hide);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchStarted>(show);
  subscriptions_ += events_->Subscribe<sim::EventOnMatchEnded>(hide);
}

void PotatoIndicator::OnLate() {
  const sim::Frame* frame = _SimRunnerExtensions::TryGetPredictedFrame(SimRunnerExtensions::TryGetSimDefaultGame());
  if (!frame) return;
  for (const auto [entity, it, transform] : frame->Filter<sim::TagGameIt, lockstep::Transform3D>()) {
    SetIndicatorPosition(runner::ToVec3(transform.Position));
  }
}

void PotatoIndicator::SetIndicatorActive(bool active) {
  indicator_circle_->SetActive(active);
  indicator_fire_->SetActive(active);
}

void PotatoIndicator::SetIndicatorPosition(Vec3 target) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 point = camera->WorldToScreen(target);
  const bool out_of_sight = !IsOnScreen(point, screen_->Size());
  SetIndicatorActive(out_of_sight);

  SceneObject& indicator = indicator_rect_->Object();
  Vec2 position(point);
  if (out_of_sight) {
    const float width_in_pixels = indicator_rect_->Width() * indicator.WorldScale().x;
    position = GetIndicatorPosition(point, screen_->Size(), kOffsetInWidths * width_in_pixels);
    // Takes the clamped position, not the projected point, which lies on the opposite side when
    // the target is behind the camera.
    indicator_circle_rect_->Object().SetRotation(GetRotationOfIndicator(position));
  }
  indicator.SetPosition(Vec3(position, 0));
}

Quat PotatoIndicator::GetRotationOfIndicator(Vec2 position) const {
  return Euler(0, 0, SignedAngle(Vec2(0, 1), position - screen_->Size() / 2.f));
}

}  // namespace tandemere::client
