/*
 * Shows the entities of one simulation game as scene objects: the updater decides which views
 * exist, and a view places itself. When a runner raises `PlacingViews`, the updater adopts its
 * game if it has none, matches its entries to the verified frame if that is at another tick, then
 * has the views place themselves. An entry is keyed by entity index and either names the template
 * its view was made from, or has no source because the view was already in the scene. A view must
 * be bound before it is placed, since placing reads its game.
 */
#include "platform/runner/EntityViewUpdater.h"

#include "platform/core/Log.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimRunner.h"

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
  // Passing false records the starting position without taking the jump to it for a correction.
  Place(false);
}

void EntityView::Unbind() {
  // Raised before the fields are cleared, so handlers still find the view bound to its game and
  // entity.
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
  // Without a usable previous position both ends become the current one, so the view appears there
  // at once instead of sliding across the gap.
  if (!previous || glm::distance(ToVec3(previous->Position), to) > teleport_distance_) previous = current;

  const Vec3 from = ToVec3(previous->Position);
  AbsorbCorrection(from, to, frames.Predicted->Number, corrected);
  const float t = ToFloat(game_->InterpolationFactor());
  // The correction shifts only the position; rotation follows the predicted frames directly.
  Object().SetPose(engine::Lerp(from, to, t) + correction_,
                   engine::Slerp(ToQuat(previous->Rotation), ToQuat(current->Rotation), t));
}

// A rollback moves an entity away from where it was last shown. Running its present motion backwards tells by how much,
// and that gap is then closed over a few frames instead of at once.
void EntityView::AbsorbCorrection(Vec3 from, Vec3 to, int tick, bool corrected) {
  // With from 4, to 5, last tick 10 and tick 12, the entity should have been at 5 - 1 * 2 = 3. If
  // it was last at 3.4, the gap is 0.4, and adding that keeps the view from jumping.
  const Vec3 gap = last_position_ - (to - (to - from) * static_cast<float>(tick - last_tick_));
  if (corrected && glm::length(gap) > kSmallestCorrection) correction_ += gap;
  // An offset longer than a teleport is dropped, so the view jumps rather than glides.
  if (glm::length(correction_) > teleport_distance_) correction_ = engine::kZero;
  // Exponential decay over elapsed time closes the gap equally fast at any frame rate.
  correction_ *= std::exp(-correction_rate_ * Time().Unscaled().Delta);
  last_position_ = to;
  last_tick_ = tick;
}

void EntityViewUpdater::Describe(engine::Fields<EntityViewUpdater>& fields) {
  fields.Injected(&EntityViewUpdater::runners_);
  fields.Injected(&EntityViewUpdater::callbacks_);
}

void EntityViewUpdater::OnCreate() {
  subscriptions_ += runners_->PlacingViews.Subscribe(this, &EntityViewUpdater::Update);
  // The game must be let go here, as `game_` is a plain pointer that the entries' views share.
  subscriptions_ += callbacks_->Subscribe<GameDestroyedCallback>([this](const auto& ended) {
    if (ended.Game == game_) ReleaseGame();
  });
}

EntityView* EntityViewUpdater::GetView(lockstep::EntityRef entity) const {
  const auto entry = entries_.find(entity.Index);
  // Comparing the whole reference, not just the index, keeps a view from being returned for
  // another entity that had or has the same index.
  return entry != entries_.end() && entry->second.Entity == entity ? entry->second.View.Get() : nullptr;
}

EntityView& EntityViewUpdater::CreateEntityViewInstance(const engine::TemplateRef& source,
                                                        std::optional<engine::Vec3> position,
                                                        std::optional<engine::Quat> rotation) {
  return source->Instantiate({.InScene = &Object().GetScene(), .Position = position, .Rotation = rotation})
      .Require<EntityView>();
}

void EntityViewUpdater::DestroyEntityViewInstance(EntityView& view) { view.Object().Destroy(); }

void EntityViewUpdater::Update(SimRunner& runner) {
  if (!game_ && runner.IsSceneLoaded()) Observe(runner.Game());
  // Other runners raise this too; only the adopted game is shown until it is released.
  if (game_ != &runner.Game()) return;
  const int tick = game_->Frames().Verified->Number;
  if (std::exchange(synced_tick_, tick) != tick) {
    // Stale entries go first, because an index that is still taken would be skipped when views are
    // created.
    DestroyStaleViews();
    CreateMissingViews();
  }
  const int64_t resimulated = runner.Session().ResimulatedTicks();
  // A changed count means ticks were simulated again since the last call, so positions may have
  // moved for reasons other than motion.
  const bool corrected = std::exchange(resimulated_ticks_, resimulated) != resimulated;
  for (const auto& [index, entry] : entries_) {
    if (entry.View) entry.View->Place(corrected);
  }
}

void EntityViewUpdater::Observe(lockstep::SimGame& game) {
  game_ = &game;
  // Makes `Update` see a new tick straight after this, so the remaining views are created in the
  // same call.
  synced_tick_ = -1;
  const lockstep::Frame& frame = *game.Frames().Verified;
  std::map<int, EntityView*> by_map_entity;
  for (const engine::SceneObject* root : Object().GetScene().Roots()) {
    for (EntityView* view : root->GetAllInChildren<EntityView>(engine::Search::IncludeInactive)) {
      if (view->map_entity_.empty()) continue;
      const int id = frame.Map().FindEntityId(view->map_entity_);
      if (id == 0) core::Log::Error("The map has no entity " + view->map_entity_ + '.');
      by_map_entity[id] = view;
    }
  }
  for (const auto [entity, map_entity] : frame.Filter<lockstep::MapEntity>()) {
    // Extracting leaves behind just the views that no entity claimed, which are switched off
    // below.
    const auto view = by_map_entity.extract(map_entity.ID);
    if (view) Attach(entries_[entity.Index] = {entity}, *view.mapped());
  }
  // These entities were destroyed before this device joined.
  for (const auto& [id, view] : by_map_entity) view->Object().SetActive(false);
}

void EntityViewUpdater::ReleaseGame() {
  while (!entries_.empty()) DestroyEntityView(entries_.extract(entries_.begin()).mapped());
  // Cleared last, since the next update may then adopt another game.
  game_ = nullptr;
}

void EntityViewUpdater::DestroyStaleViews() {
  const lockstep::Frame& frame = *game_->Frames().Verified;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const Entry& shown = entry->second;
    const auto* view = frame.TryGet<lockstep::ViewRef>(shown.Entity);
    // A view from a template is kept while the entity still names that same template; a scene view
    // is kept while its entity exists.
    const bool current = shown.Source.IsValid() ? view && view->Value.Id == shown.Source : frame.Exists(shown.Entity);
    if (!current) DestroyEntityView(shown);
    entry = current ? std::next(entry) : entries_.erase(entry);
  }
}

void EntityViewUpdater::CreateMissingViews() {
  const lockstep::Frame& frame = *game_->Frames().Verified;
  for (const auto [entity, view] : frame.Filter<lockstep::ViewRef>()) {
    if (!view.Value.IsValid() || entries_.contains(entity.Index)) continue;
    // Stored before loading, so if that throws, the entry stays without a view and the load is not
    // repeated at every tick.
    Entry& entry = entries_[entity.Index] = {entity, view.Value.Id};
    const auto* transform = frame.TryGet<lockstep::Transform3D>(entity);
    core::Guarded([&, asset = view.Value] {
      const auto source = GetEngine().Content().Load<engine::Template>(frame.Asset(asset).Template);
      Attach(entry, transform
                        ? CreateEntityViewInstance(source, ToVec3(transform->Position), ToQuat(transform->Rotation))
                        : CreateEntityViewInstance(source, std::nullopt, std::nullopt));
    });
  }
}

void EntityViewUpdater::Attach(Entry& entry, EntityView& view) {
  entry.View = &view;
  view.Bind(*game_, entry.Entity);
  view.Object().SetActive(true);
  // Comes last, so handlers find the view bound, placed and active.
  core::Guarded([&] { view.Instantiated.Raise(*game_); });
}

void EntityViewUpdater::DestroyEntityView(const Entry& entry) {
  if (entry.View) entry.View->Unbind();
  // Checked again because handlers of `Destroyed` may have destroyed the view themselves.
  if (!entry.View) return;
  if (entry.Source.IsValid()) {
    core::Guarded([&] { DestroyEntityViewInstance(*entry.View); });
  } else {
    // A scene view was not instantiated here, so it is hidden and can be bound again.
    entry.View->Object().SetActive(false);
  }
}

}  // namespace tandemere::runner
