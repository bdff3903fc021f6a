/*
 * Shows a player through a pooled avatar model and keeps its look, timeline and footsteps in step
 * with the signals of the PlayerInstance beside it. The handlers store the newest mods, ghost flag
 * or animation in fields, then apply them to the avatar and its mirrors through ForEachFigure. The
 * fields don't depend on a model, so what arrives before the first avatar still shapes it. Models
 * come through TakeModel and go back through GiveBack; cleanup releases the mirrors first, then
 * the avatar.
 */
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/ActionPlayable.h"
#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/Syncers/Syncers.h"
#include "client/Avatars/Tuvlets/TuvletAnimator.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"

namespace tandemere::client {
namespace {

/// The name of an avatar's children that carry its running effects.
constexpr std::string_view VFX_PARENT = "VFXParent";
/// A puff of dust's size, and its speed, for each unit a second that the player moves.
constexpr float kDustPerSpeed = 0.1f;

}  // namespace

void PlayerAudioEvents::Describe(Fields<PlayerAudioEvents>& fields) {
  fields.Required("footstep", &PlayerAudioEvents::footstep_);
}

void PlayerTuvletInstance::Describe(Fields<PlayerTuvletInstance>& fields) {
  fields.Authored("animatorController", &PlayerTuvletInstance::animator_controller_);
  fields.Authored("tuvletAnimator", &PlayerTuvletInstance::tuvlet_animator_);
  fields.Injected(&PlayerTuvletInstance::tuvlet_instance_pool_);
  fields.Injected(&PlayerTuvletInstance::action_library_);
  fields.Injected(&PlayerTuvletInstance::audio_manager_);
  fields.Injected(&PlayerTuvletInstance::vfx_manager_);
}

void PlayerTuvletInstance::OnEnable() {
  // An authored animator wins; otherwise the object itself must carry one.
  if (!tuvlet_animator_) tuvlet_animator_ = &Object().Require<TuvletAnimator>();
  footstep_detector_ = &Object().Require<PlayerFootstepDetector>();
  player_instance_ = &Object().Require<PlayerInstance>();

  using Self = PlayerTuvletInstance;
  PlayerInstance& player = *player_instance_;
  subscriptions_ += player.OnPlayerInfoFound.Subscribe(
      [this](bool, int, lockstep::EntityRef entity, const sim::RuntimePlayer*) { HandlePlayerInfoFound(entity); });
  subscriptions_ += player.OnAvatarUpdated.Subscribe(this, &Self::HandleAvatarUpdated);
  subscriptions_ += player.OnActionStateChanged.Subscribe(this, &Self::HandleActionStateChanged);
  subscriptions_ += player.OnPlayerSetAvatarMods.Subscribe(this, &Self::HandleSetAvatarMods);
  subscriptions_ += player.OnPlayerCleanup.Subscribe(this, &Self::HandlePlayerInstanceCleanup);
  subscriptions_ += player.OnBlockedStatusUpdated.Subscribe(this, &Self::HandleBlockedStatusUpdated);
  subscriptions_ += footstep_detector_->OnFootstep.Subscribe(this, &Self::HandlePlayerFootstep);
}

void PlayerTuvletInstance::OnDisable() {
  subscriptions_.Reset();
  // Needs footstep_detector_, so it runs before the handles are reset.
  HandlePlayerInstanceCleanup();
  player_instance_.Reset();
  footstep_detector_.Reset();
  // The next player to get this view inherits nothing.
  current_action_state_animation_ = nullptr;
  current_action_playable_id_ = 0;
  avatar_mods_ = {};
  is_ghost_ = false;
}

void PlayerTuvletInstance::OnLate() {
  // Counts without an avatar too: one that arrives 1.5 seconds into an action starts its timeline
  // at 1.5.
  time_in_action_state_ += DeltaTime();
  if (HasTuvlet()) footstep_detector_->SetGroundPosition(Object().Position());
}

lockstep::PlayerRef PlayerTuvletInstance::PlayerInstanceRef() const {
  return player_instance_ ? player_instance_->PlayerRef() : lockstep::PlayerRef();
}

template <class Action>
void PlayerTuvletInstance::ForEachFigure(Action action) {
  if (!HasTuvlet()) return;
  action(avatar_);
  for (auto& [guid, mirror] : tuvlet_instance_mirrors_) {
    // A mirror is destroyed with the parent that its borrower gave it.
    if (mirror.Model) action(mirror);
  }
}

// The avatar's look.

void PlayerTuvletInstance::HandlePlayerInfoFound(lockstep::EntityRef entity) {
  // Hands the entity's present mods and action to the same handlers that the signals use. Without
  // a verified frame the fields stay as they are until a signal comes.
  const auto verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return;
  if (const auto* mods = verified->Frame.TryGet<sim::AvatarMods>(entity)) HandleSetAvatarMods(*mods);
  if (const auto* performer = verified->Frame.TryGet<sim::ActionPerformer>(entity)) {
    HandleActionStateChanged(verified->Frame.FindAsset(performer->CurrentState));
  }
}

void PlayerTuvletInstance::HandleAvatarUpdated(const AvatarDefinition& custom_avatar) {
  if (HasTuvlet()) {
    ForEachFigure([&](Figure& figure) {
      // The model object is kept and only rebuilt, so mirrors and pointers to it outlast a change
      // of clothes.
      figure.Model->SetUserCustomisations(custom_avatar);
      Dress(*figure.Model);
    });
  } else {
    CreateAvatar(custom_avatar);
  }
  WatchFeet();
  // Binds the timeline to the model's present animator and resumes at time_in_action_state_: a
  // dance 1.2 seconds in goes on from there. For a first avatar it starts the action that was
  // heard earlier.
  if (current_action_state_animation_) RestartActionPlayable();
}

void PlayerTuvletInstance::HandleSetAvatarMods(const sim::AvatarMods& avatar_mods) {
  avatar_mods_ = avatar_mods;
  ForEachFigure([this](Figure& figure) { Dress(*figure.Model); });
  WatchFeet();
}

void PlayerTuvletInstance::HandleBlockedStatusUpdated(bool blocked) {
  is_ghost_ = blocked;
  ForEachFigure([this](Figure& figure) { Dress(*figure.Model); });
}

void PlayerTuvletInstance::HandlePlayerInstanceCleanup() {
  while (!tuvlet_instance_mirrors_.empty()) ReleaseTuvletInstanceMirror(tuvlet_instance_mirrors_.begin()->first);
  if (footstep_detector_) footstep_detector_->Setup(nullptr, nullptr);
  if (HasTuvlet()) {
    // Strips the model before the pool passes it on. The loop searches afresh on each pass, so it
    // relies on DestroyNow removing the child at once.
    SceneObject& model = avatar_.Model->Object();
    while (SceneObject* effects = model.Find(VFX_PARENT)) effects->DestroyNow();
    if (auto* reference = model.Get<PlayerTuvletInstanceReference>()) reference->SetReference(nullptr);
  }
  // Cleanup can run twice, by the signal and then by disabling; the second run finds no model to
  // return.
  GiveBack(avatar_);
}

void PlayerTuvletInstance::CreateAvatar(const AvatarDefinition& custom_avatar) {
  avatar_.Model = &TakeModel(Object(), custom_avatar);
  SceneObject& model = avatar_.Model->Object();
  // A reused model may still have the component from an earlier player, with its reference
  // cleared. Mirrors aren't given one here.
  auto* reference = model.Get<PlayerTuvletInstanceReference>();
  (reference ? *reference : model.Add<PlayerTuvletInstanceReference>()).SetReference(this);
}

TuvletInstance& PlayerTuvletInstance::TakeModel(SceneObject& parent, const AvatarDefinition& custom_avatar) {
  client::TuvletInstance& model = tuvlet_instance_pool_->Spawn(parent, custom_avatar, animator_controller_);
  // A pooled model may still wear its last owner's mods or ghost look, so it is dressed before
  // anyone gets it.
  Dress(model);
  return model;
}

void PlayerTuvletInstance::GiveBack(Figure& figure) {
  // The timeline ends while its model is still ours, since a mirror's timeline hangs below that
  // model.
  EndPlayable(figure);
  if (client::TuvletInstance* model = std::exchange(figure.Model, nullptr)) tuvlet_instance_pool_->Despawn(*model);
}

void PlayerTuvletInstance::Dress(client::TuvletInstance& model) const {
  model.SetMods(avatar_mods_);
  model.SetIsGhost(is_ghost_);
  model.Rebuild();
}

// Actions.

void PlayerTuvletInstance::HandleActionStateChanged(const sim::ActionState* new_action_state) {
  time_in_action_state_ = 0;
  const auto* animation = dynamic_cast<const sim::ActionStateAnimation*>(new_action_state);
  // The cast gives null for a null state as well as for one without an animation. Both leave the
  // current timeline running.
  if (!animation) return;
  current_action_state_animation_ = animation;
  RestartActionPlayable();
}

void PlayerTuvletInstance::RestartActionPlayable() {
  // The old timelines end even if the new action has none in the library; the figures then stay
  // without one.
  ForEachFigure(EndPlayable);
  if (!HasTuvlet() || !action_library_->TryGetActionPlayable(current_action_state_animation_->PlayableID)) return;
  // Set before AddPlayable, which looks the timeline up by this id and expects to find it.
  current_action_playable_id_ = current_action_state_animation_->PlayableID;
  ForEachFigure([this](Figure& figure) {
    AddPlayable(figure).Play(current_action_state_animation_->Loop, time_in_action_state_);
  });
}

ActionPlayable& PlayerTuvletInstance::AddPlayable(Figure& figure) {
  // The avatar's timeline hangs below the player's object, a mirror's below its own model, so that
  // it goes where the mirror goes.
  SceneObject& parent = &figure == &avatar_ ? Object() : figure.Model->Object();
  auto& playable =
      action_library_->TryGetActionPlayable(current_action_playable_id_)->Instantiate(parent).Require<ActionPlayable>();
  playable.BindAnimator(*figure.Model->Animator());
  figure.Playable = &playable;
  // Subscribed before the caller plays it, so no signal is missed. Avatar and mirrors raise the
  // same signal, so one name can arrive once for each figure.
  figure.Signals =
      playable.OnSignalReceived.Subscribe([this](const std::string& name) { OnSignalReceived.Raise(name); });
  return playable;
}

void PlayerTuvletInstance::EndPlayable(Figure& figure) {
  // Unsubscribes first, so that stopping passes no more signals on.
  figure.Signals.Reset();
  if (ActionPlayable* playable = std::exchange(figure.Playable, nullptr)) {
    playable->Stop();
    playable->Object().Destroy();
  }
}

// Mirrors.

TuvletMirror PlayerTuvletInstance::GetNewTuvletInstanceMirror(SceneObject& parent, int layer) {
  client::TuvletInstance& model = TakeModel(parent, avatar_.Model->GetUserCustomisations());
  model.Object().SetLayerRecursively(layer);

  const std::string guid = Guid::New().ToString();
  Figure& mirror = tuvlet_instance_mirrors_[guid];
  mirror.Model = &model;
  if (const ActionPlayable* original = avatar_.Playable) {
    ActionPlayable& copy = AddPlayable(mirror);
    // Starts where the avatar's timeline is, not at time_in_action_state_. If that has already
    // finished, the copy is bound but doesn't play.
    if (original->IsPlaying()) copy.Play(original->GetCurrentLoop(), original->GetCurrentTime());
  }
  return {guid, model, mirror.Playable, current_action_playable_id_};
}

TuvletInstance* PlayerTuvletInstance::GetTuvletInstanceMirror(const std::string& mirror_guid) const {
  const auto mirror = tuvlet_instance_mirrors_.find(mirror_guid);
  // Also null when the model was destroyed with its borrower's parent, though the entry stays
  // until it is released.
  return mirror == tuvlet_instance_mirrors_.end() ? nullptr : mirror->second.Model.Get();
}

void PlayerTuvletInstance::ReleaseTuvletInstanceMirror(const std::string& mirror_guid) {
  // Taken out before the signal, so a borrower who releases it again in response does nothing.
  // Cleanup passes the map's own key, hence mirror.key() below.
  auto mirror = tuvlet_instance_mirrors_.extract(mirror_guid);
  if (!mirror) return;
  // Raised while the model is still out of the pool, so the borrower can let go of it first.
  OnMirrorReleased.Raise(mirror.key());
  GiveBack(mirror.mapped());
}

// Footsteps.

void PlayerTuvletInstance::WatchFeet() {
  if (!HasTuvlet()) return;
  Animator& animator = *avatar_.Model->Animator();
  SceneObject* left = animator.Bone(HumanoidBone::LeftToes);
  // The left toes stand for both feet: if they are the same, the detector is left alone.
  if (left != footstep_detector_->LeftFoot()) footstep_detector_->Setup(left, animator.Bone(HumanoidBone::RightToes));
}

void PlayerTuvletInstance::HandlePlayerFootstep(Vec3 position) {
  audio_manager_->PlayAudio(
      Object().Require<PlayerAudioEvents>().Footstep(),
      {.Position = position, .Order = GetAudioOrder::Cyclic, .PitchVariationMin = 0.8f, .PitchVariationMax = 1.2f});

  // Serves as both size and drift: at a speed of 4 the puff is 0.4 large and drifts backwards at
  // 0.4.
  const float speed = tuvlet_animator_->Speed * kDustPerSpeed;
  const EmitParams dust{.Position = position, .Velocity = -speed * Object().Forward(), .StartSize = speed};
  vfx_manager_->PlayVFXEvent(Object().Require<PlayerVFXEvents>().Footstep(), dust, 1, nullptr);
}

}  // namespace tandemere::client
