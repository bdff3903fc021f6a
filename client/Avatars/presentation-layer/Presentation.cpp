/*
 * Shows avatars and props as objects copied from templates, and finds them again by id in maps of
 * view handles. Spawn instantiates a template and files its view, the avatar setters look a view
 * up and hand it a state, and Despawn takes the entry out and destroys the object. Resync brings
 * all avatars into line with a list through those same steps. When the content service raises its
 * refresh signal, every avatar view is told to refresh its looks and its animations.
 */
#include "client/Avatars/presentation-layer/Presentation.h"

#include "client/Avatars/presentation-layer/ContentService.h"
#include "client/Avatars/presentation-layer/Skins.h"
#include "client/Avatars/presentation-layer/TuvletView.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

bool PropPresentation::Spawn(int32_t id, const PropSkin& skin, const PropFrameState&, const PropAnimationState&,
                             const PropAttachmentState&) {
  if (instances_.contains(id)) return false;
  // Instantiated without a parent, unlike avatars, which go below the presentation's root.
  PropView* view = Require(skin.PropView, "prop view template").Instantiate().Get<PropView>();
  if (!view) {
    Log::Error("Prop view template does not contain TuvletSkin component at root object.");
    return false;
  }
  instances_.emplace(id, view);
  return true;
}

bool PropPresentation::Despawn(int32_t id) {
  const auto removed = instances_.extract(id);
  // The handle may be empty if the object has gone already; the id is forgotten and the answer is
  // true all the same.
  if (removed && removed.mapped()) removed.mapped()->Object().Destroy();
  return !removed.empty();
}

namespace {

constexpr float kTouchReach = 100;

/// A view may have gone already, with the root or its scene.
void DestroyView(const Handle<TuvletView>& view) {
  if (view) view->Object().Destroy();
}

}  // namespace

TuvletPresentation::TuvletPresentation(TemplateRef view_template, SceneObject& root)
    : view_template_(std::move(view_template)), root_(&root) {
  // The signal exists before the content service is initialised, so a presentation may be built
  // first.
  refreshes_ += ContentService::OnContentRefresh().Subscribe(this, &TuvletPresentation::RefreshAvatars);
  refreshes_ += ContentService::OnContentRefresh().Subscribe(this, &TuvletPresentation::RefreshAnimations);
}

bool TuvletPresentation::Spawn(int32_t instance_id, const TuvletState& state) {
  if (instances_.contains(instance_id)) return false;
  SceneObject& object = Require(view_template_, "avatar view template").Instantiate(*root_);
  // An object that didn't get into the map would never be despawned.
  const ScopeExit discard([&] {
    if (!instances_.contains(instance_id)) object.Destroy();
  });
  TuvletView* view = object.Get<TuvletView>();
  if (!view) {
    Log::Error("The avatar view template has no TuvletView component at its root object.");
    return false;
  }
  // Comes before the view is filed: if it throws, the id is not in the map and `discard` destroys
  // the half-made object.
  view->SetState(state);
  instances_.emplace(instance_id, view);
  return true;
}

bool TuvletPresentation::Despawn(int32_t instance_id) {
  const auto removed = instances_.extract(instance_id);
  // The entry is already out of the map here, so the id is free again whether or not its view
  // still exists.
  if (removed) DestroyView(removed.mapped());
  return !removed.empty();
}

void TuvletPresentation::Clear() {
  for (const auto& [id, view] : instances_) DestroyView(view);
  instances_.clear();
}

// With 1 and 2 shown and a list of 2 and 3, Full updates 2, spawns 3 and despawns 1. OnlyAdd keeps
// 1, OnlyRemove doesn't spawn 3, and OnlyUpdate touches only 2.
void TuvletPresentation::Resync(std::span<const TuvletState> states, ResyncMode mode) {
  const bool adds = mode != ResyncMode::OnlyRemove && mode != ResyncMode::OnlyUpdate;
  const bool removes = mode != ResyncMode::OnlyAdd && mode != ResyncMode::OnlyUpdate;
  for (const TuvletState& state : states) {
    // Updating comes first and tells whether the id is shown. If a list has an id twice, the
    // second state therefore updates the view that the first one spawned.
    const bool shown = Apply(state.InstanceId, &TuvletView::SetState, state);
    if (!shown && adds) Spawn(state.InstanceId, state);
  }
  if (removes) DespawnAllBut(states);
}

void TuvletPresentation::DespawnAllBut(std::span<const TuvletState> states) {
  for (auto next = instances_.begin(); next != instances_.end();) {
    // Steps on before Despawn, because removing an entry from a map invalidates the iterators to
    // that entry only.
    const int32_t id = (next++)->first;
    // A linear search for each shown avatar, so the cost grows with shown times listed. An empty
    // list despawns everything.
    if (std::ranges::find(states, id, &TuvletState::InstanceId) == states.end()) Despawn(id);
  }
}

// The one lookup behind the setters and Resync. The setter passed in fixes which kind of state
// goes to the view.
template <class State>
bool TuvletPresentation::Apply(int32_t instance_id, void (TuvletView::*set)(const State&), const State& state) {
  const auto instance = instances_.find(instance_id);
  if (instance == instances_.end()) return false;
  std::invoke(set, *instance->second, state);
  return true;
}

void TuvletPresentation::SetTime(double time) {
  for (const auto& [id, view] : instances_) view->SetTime(time);
}

bool TuvletPresentation::SetFrame(int32_t instance_id, const TuvletFrameState& state) {
  return Apply(instance_id, &TuvletView::SetFrame, state);
}

bool TuvletPresentation::SetAnimation(int32_t instance_id, const TuvletAnimationState& state) {
  return Apply(instance_id, &TuvletView::SetAnimation, state);
}

bool TuvletPresentation::SetAvatar(int32_t instance_id, const TuvletAvatarState& state) {
  return Apply(instance_id, &TuvletView::SetAvatar, state);
}

bool TuvletPresentation::SetEmote(int32_t instance_id, const TuvletEmoteState& state) {
  return Apply(instance_id, &TuvletView::SetEmote, state);
}

bool TuvletPresentation::SetOverlay(int32_t instance_id, const TuvletOverlayState& state) {
  return Apply(instance_id, &TuvletView::SetOverlay, state);
}

void TuvletPresentation::RefreshAvatars() {
  for (const auto& [id, view] : instances_) view->RefreshAvatar();
}

void TuvletPresentation::RefreshAnimations() {
  for (const auto& [id, view] : instances_) view->RefreshAnimations();
}

void TuvletPresentation::Touch(Vec3 touch_direction, Vec3 touch_origin, float finger_radius, LayerMask layer_mask) {
  // Normalised so that kTouchReach is a distance, whatever the length of the direction passed in.
  const Ray ray{touch_origin, Normalized(touch_direction)};
  const auto hit = Engine::Current().Get<ClientPhysics>().SphereCast(ray, finger_radius, kTouchReach, layer_mask);
  // Looks just one level up: the collider must sit on a direct child of the object with the
  // TuvletView. A hit on anything else raises nothing, even with an avatar behind it.
  const SceneObject* parent = hit ? hit->Collider->Object().Parent() : nullptr;
  if (const TuvletView* view = parent ? parent->Get<TuvletView>() : nullptr) OnTuvletTap.Raise(view->GetInstanceId());
}

// Skins of avatar parts come first, then the other skins, then the view components.
void RegisterPresentationLayer(Engine& engine) {
  engine.Register<HeadSkin, HairSkin, EyebrowsSkin, EyesSkin, EarsSkin, NoseSkin, MouthSkin, BeardSkin, HatSkin,
                  GlassesSkin, EarringsSkin, GlovesSkin, ShirtSkin, PantsSkin, ShoesSkin>();
  engine.Register<LocomotionAnimationSkin, StandaloneAnimationSkin, IconSkin, BubbleSkin, FontSkin, EmoteSkin, PropSkin,
                  CouchSkin>();
  engine.Register<PropView, TuvletEmoteView, TuvletView>();
}

}  // namespace tandemere::client
