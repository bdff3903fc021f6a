/*
 * Keeps at most one pop-up target selected and has the host show or hide its pop-up. Every frame
 * the registered targets are scored by their distance from the local avatar, and a clearly better
 * one takes over, unless a tap holds the selection or onboarding is showing. The messages go out
 * through the target itself, which remembers the id it showed so that hiding names the same one.
 * `Select` doesn't hide an earlier target, so a caller that switches must call `Deselect` first.
 */
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"

#include <algorithm>
#include <utility>

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "client/Space/Onboarding/V1/OnboardingSystem.h"
#include "client/Space/Onboarding/V2/OnboardingSystem.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBShowUserProfileRequest, wire::request_show_user_profile::Request,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID));

TD_MESSAGE_FIELDS(FBHideUserProfileRequest, wire::request_hide_user_profile::Request,
                  TD_FIELD(AccountId, VT_ACCOUNT_ID));

TD_MESSAGE_FIELDS(FBRequestShowJoinBreakoutPartyRequest, wire::request_show_breakout_party_view::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

TD_MESSAGE_FIELDS(FBRequestHideJoinBreakoutPartyRequest, wire::request_hide_breakout_party_view::Request,
                  TD_FIELD(PartyId, VT_PARTY_ID));

void PopUpInteractable::Describe(Fields<PopUpInteractable>& fields) {
  fields.Authored("autoTriggerOnApproach", &PopUpInteractable::auto_trigger_on_approach_);
  fields.Authored("radius", &PopUpInteractable::radius_);
  fields.Authored("scoringMethod", &PopUpInteractable::scoring_method_);
  fields.Injected(&PopUpInteractable::system_);
}

// The flag is set as it is tested, so a repeated call adds no second entry to the system's list.
// The system must have been injected by now, as it isn't tested here.
void PopUpInteractable::Register() {
  if (!std::exchange(registered_, true)) system_->Register(*this);
}

void PopUpInteractable::Deregister() {
  if (std::exchange(registered_, false) && system_) system_->Deregister(*this);
}

void PlayerInstancePopUpInteractable::Describe(Fields<PlayerInstancePopUpInteractable>& fields) {
  fields.Inherit<PopUpInteractable>();
  fields.Injected(&PlayerInstancePopUpInteractable::bridge_);
}

// The player instance is fetched before registering, because once the target is listed the system
// may call `IsValid`, which reads it.
void PlayerInstancePopUpInteractable::OnCreate() {
  player_instance_ = &Object().Require<PlayerInstance>();
  Register();
}

// If the profile of "a" is shown and the pooled instance then passes to "b", the hide message
// still names "a".
void PlayerInstancePopUpInteractable::SendShowMessage() {
  shown_account_id_ = player_instance_->KestryID();
  bridge_->SendRequestToNative(FBShowUserProfileRequest{shown_account_id_});
}

void PlayerInstancePopUpInteractable::SendHideMessage() {
  bridge_->SendRequestToNative(FBHideUserProfileRequest{shown_account_id_});
}

bool PlayerInstancePopUpInteractable::IsValid() const {
  return Object().IsActive() && !player_instance_->KestryID().empty() && !player_instance_->IsLocal();
}

// This kind doesn't register itself: whoever sets it up has to call `Register`.
void PartyCirclePopUpInteractable::Describe(Fields<PartyCirclePopUpInteractable>& fields) {
  fields.Inherit<PopUpInteractable>();
  fields.Injected(&PartyCirclePopUpInteractable::bridge_);
  fields.Injected(&PartyCirclePopUpInteractable::local_user_);
}

void PartyCirclePopUpInteractable::SendShowMessage() {
  shown_party_id_ = party_id_;
  bridge_->SendRequestToNative(FBRequestShowJoinBreakoutPartyRequest{shown_party_id_});
}

void PartyCirclePopUpInteractable::SendHideMessage() {
  bridge_->SendRequestToNative(FBRequestHideJoinBreakoutPartyRequest{shown_party_id_});
}

// Joining a party makes the circles invalid, so one that was selected by approach is dropped on
// the next scoring. A tapped one isn't scored and stays until it is deselected or deactivated.
bool PartyCirclePopUpInteractable::IsValid() const { return local_user_->PartyID().empty() && Object().IsActive(); }

namespace {

/// By how much a candidate must beat the selection, so that the pop-up doesn't flicker between two neighbours.
constexpr float kScoreDifferenceThreshold = 0.01f;
/// The lowest score that keeps or wins a selection.
constexpr float kMinScore = 0.1f;
/// How far beyond a target's radius its score has fallen from 1 to 0.
constexpr float kMaxDistance = 0.8f;

}  // namespace

void PopUpInteractionSystem::Describe(Fields<PopUpInteractionSystem>& fields) {
  fields.Injected(&PopUpInteractionSystem::players_);
  fields.Injected(&PopUpInteractionSystem::onboarding_v1_);
  fields.Injected(&PopUpInteractionSystem::onboarding_v2_);
}

void PopUpInteractionSystem::OnCreate() {
  // A new user's first space may be joined behind their onboarding.
  tapping_disabled_ = onboarding_v1_->IsShowingOnboarding() || onboarding_v2_->IsShowingOnboarding();
  subscriptions_ += onboarding_v1_->OnShowOnboarding.Subscribe(this, &PopUpInteractionSystem::HandleShowOnboarding);
  subscriptions_ += onboarding_v2_->OnShowOnboarding.Subscribe(this, &PopUpInteractionSystem::HandleShowOnboarding);
}

// Also sweeps out entries whose target no longer exists. The others keep their order, which
// settles ties in `SelectNearest`.
void PopUpInteractionSystem::Deregister(PopUpInteractable& target) {
  std::erase_if(targets_, [&](const Handle<PopUpInteractable>& entry) { return !entry || entry.Get() == &target; });
}

// The test for an inactive target comes before the early return, so its pop-up is hidden even
// during onboarding or without a local player. Past that return, a selection made by approach is
// rescored each frame.
void PopUpInteractionSystem::OnFrame() {
  // Even a tapped target is given up when its player leaves or its party ends, which sends it back to its pool.
  if (selected_ && !selected_->Object().IsActive()) Deselect();

  const PlayerInstance* local_player = players_->LocalPlayer();
  if (tapping_disabled_ || !local_player || IsCurrentPopUpManuallySelected()) return;
  // Still set when the tapped target has been destroyed.
  manually_selected_ = false;
  SelectNearest(local_player->Object().Position());
}

void PopUpInteractionSystem::SelectNearest(Vec3 position) {
  const float current_score = selected_ ? CalculateScore(*selected_, position) : 0;
  // A target dropped here can't win again in the loop below: it fails there on the same score or
  // the same validity test.
  if (selected_ && (current_score < kMinScore || !selected_->IsValid())) Deselect();

  PopUpInteractable* best = nullptr;
  float best_score = kMinScore;
  for (PopUpInteractable* target : targets_) {
    if (!target || target == selected_.Get() || !target->AutoTriggerOnApproach() || !target->IsValid()) continue;
    // A score of exactly `kMinScore` is enough, and of two equal scores the later registered
    // target wins.
    if (const float score = CalculateScore(*target, position); score >= best_score) {
      best = target;
      best_score = score;
    }
  }
  // With the selection at 0.5, a challenger at 0.505 changes nothing and one at 0.52 takes over.
  // As scores end at 1, a selection can't be displaced while the avatar is within its radius.
  if (!best || (selected_ && best_score <= current_score + kScoreDifferenceThreshold)) return;
  Deselect();
  Select(*best);
}

// Neither distance nor `IsValid` is asked about here; the target only has to be registered.
void PopUpInteractionSystem::ManualSelect(PopUpInteractable& target) {
  if (tapping_disabled_) return;
  if (std::ranges::find(targets_, &target, &Handle<PopUpInteractable>::Get) == targets_.end()) {
    TD_LOG_ERROR(
        "Tried to manually select an unregistered PopUpInteractable '{0}'. Be certain it registers correctly on spawn. "
        "Possibly failing to inject?",
        target.Object().Name());
    return;
  }
  // Tapping the selected target again sends its show message once more, with no hide before it,
  // and makes the selection a manual one.
  if (selected_.Get() != &target) Deselect();
  Select(target);
  // Comes last because `Deselect` clears the flag.
  manually_selected_ = true;
}

// Leaves a selection that was made by approach alone.
void PopUpInteractionSystem::ManualDeselect() {
  if (manually_selected_) Deselect();
}

void PopUpInteractionSystem::Select(PopUpInteractable& target) {
  target.SendShowMessage();
  selected_ = &target;
}

void PopUpInteractionSystem::Deselect() {
  if (selected_) selected_->SendHideMessage();
  selected_ = nullptr;
  manually_selected_ = false;
}

bool PopUpInteractionSystem::IsPositionWithinScore(const PopUpInteractable& target, Vec3 position) {
  return CalculateScoreDistanceFromEdge(target, position) > kMinScore;
}

// A target with another scoring method gets 0, which is below `kMinScore`, so approach never
// selects it.
float PopUpInteractionSystem::CalculateScore(const PopUpInteractable& target, Vec3 position) {
  if (target.ScoringMethod() != PopUpInteractionScoringMethod::DistanceFromEdge) return 0;
  return CalculateScoreDistanceFromEdge(target, position);
}

float PopUpInteractionSystem::CalculateScoreDistanceFromEdge(const PopUpInteractable& target, Vec3 position) {
  const float beyond_edge = glm::distance(target.Object().Position(), position) - target.Radius();
  return Clamp((kMaxDistance - beyond_edge) / kMaxDistance, 0.0f, 1.0f);
}

namespace {

// Not bound eagerly, so the system is left to be created when something injects it, as the targets
// do.
class PopUpInteractionInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<PopUpInteractionSystem>(); }
};

}  // namespace

void RegisterPopUpInteractions(Engine& engine) {
  engine.Register<PopUpInteractionInstaller, PopUpInteractableReference>();
  engine.Register<PlayerInstancePopUpInteractable, PartyCirclePopUpInteractable>();
}

}  // namespace tandemere::client
