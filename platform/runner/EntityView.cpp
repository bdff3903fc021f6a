#include "platform/runner/EntityView.h"

#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"

namespace tandemere::runner {
namespace {

using engine::Vec3;
using lockstep::Transform3D;

/// Less than this is put down to acceleration rather than to a wrong guess.
constexpr float kSmallestCorrection = 0.05f;

}  // namespace

void EntityView::Describe(engine::Fields<EntityView>& fields) {
  fields.Authored("mapEntity", &EntityView::map_entity_);
  fields.Authored("bindMode", &EntityView::bind_mode_);
  fields.Authored("teleportDistance", &EntityView::teleport_distance_);
  fields.Authored("correctionRate", &EntityView::correction_rate_);
}

void EntityView::Bind(lockstep::SimGame& game, lockstep::EntityRef entity) {
  game_ = &game;
  entity_ = entity;
  correction_ = engine::kZero;
  Place(false);
}

void EntityView::Unbind() {
  core::Guarded([this] { Destroyed.Raise(*game_); });
  game_ = nullptr;
  entity_ = {};
}

void EntityView::Place(bool corrected) {
  const lockstep::GameFrames& frames = game_->Frames();
  if (bind_mode_ == EntityViewBindMode::Verified) {
    if (const Transform3D* verified = frames.Verified->TryGet<Transform3D>(entity_))
      Object().SetPose(ToVec3(verified->Position), ToQuat(verified->Rotation));
    return;
  }
  const Transform3D* current = frames.Predicted->TryGet<Transform3D>(entity_);
  if (!current) return;
  const Transform3D* previous = frames.PredictedPrevious->TryGet<Transform3D>(entity_);
  const Vec3 to = ToVec3(current->Position);
  if (!previous || glm::distance(ToVec3(previous->Position), to) > teleport_distance_) previous = current;

  const Vec3 from = ToVec3(previous->Position);
  AbsorbCorrection(from, to, frames.Predicted->Number, corrected);
  const float t = ToFloat(game_->InterpolationFactor());
  Object().SetPose(engine::Lerp(from, to, t) + correction_,
                   engine::Slerp(ToQuat(previous->Rotation), ToQuat(current->Rotation), t));
}

// A rollback moves an entity away from where it was last shown. Running its present motion backwards tells by how much,
// and that gap is then closed over a few frames instead of at once.
void EntityView::AbsorbCorrection(Vec3 from, Vec3 to, int tick, bool corrected) {
  const Vec3 gap = last_position_ - (to - (to - from) * static_cast<float>(tick - last_tick_));
  if (corrected && glm::length(gap) > kSmallestCorrection) correction_ += gap;
  if (glm::length(correction_) > teleport_distance_) correction_ = engine::kZero;
  correction_ *= std::exp(-correction_rate_ * Time().Unscaled().Delta);
  last_position_ = to;
  last_tick_ = tick;
}

}  // namespace tandemere::runner
