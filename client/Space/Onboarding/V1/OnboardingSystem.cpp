/*
 * Runs the first onboarding: host requests become tasks that show or hide the scene, dress the
 * avatars or move the curtain, and taps go back to the host as selections. The view registers
 * itself when it is created and unregisters when it is destroyed, and requests that need it wait
 * for that. In each frame it first reclaims the screen and then reports new taps.
 */
#include "client/Space/Onboarding/V1/OnboardingSystem.h"

#include "client/Shell/SceneManagement/SceneManager.h"
#include "platform/console/Console.h"

namespace tandemere::client::onboarding::v1 {

void OnboardingSystem::Initialize() {
  Serve<FBShowOnboardingRequest, FBShowOnboardingResponse>([this](auto&) { return SetShowing(true); });
  Serve<FBHideOnboardingRequest, FBHideOnboardingResponse>([this](auto&) { return SetShowing(false); });
  Serve<FBShowAvatarShuffleRequest, FBShowAvatarShuffleResponse>([this](auto&) { return SetShufflerShown(true); });
  Serve<FBHideAvatarShuffleRequest, FBHideAvatarShuffleResponse>([this](auto&) { return SetShufflerShown(false); });
  Serve<FBShuffleAvatarsRequest, FBShuffleAvatarsResponse>([this](auto& avatars) { return ShuffleAvatars(avatars); });

  AddCommands<FBShowOnboardingRequest, FBHideOnboardingRequest, FBShuffleAvatarsRequest>("onboarding");
  subscriptions_ += console_->Add("onboarding.hide-shuffler", "Hides avatar shuffler",
                                  [this] { bridge_->SimulateIncomingMessage(FBHideAvatarShuffleRequest{}); });
}

void OnboardingSystem::RegisterView(OnboardingView& view) {
  view_ = &view;
  FollowView(view);
  view.HideShuffler();
}

void OnboardingSystem::UnregisterView() {
  ForgetView();
  view_.Reset();
}

Task<> OnboardingSystem::SetShufflerShown(bool shown) {
  // The view exists only while its scene is loaded, so `view_` can't be used before this wait
  // ends.
  co_await ViewRegistered();
  if (shown) {
    view_->ShowShuffler();
  } else {
    view_->HideShuffler();
  }
}

void OnboardingSystem::OnTuvletClicked(const FBAvatarAppearance& appearance) {
  bridge_->SendRequestToNative(FBAvatarSelectedRequest{{appearance}});
}

// The curtain is closed when the view registers, so the console's run has to open it as the host
// would.
void OnboardingSystem::SimulateShowShuffler() { bridge_->SimulateIncomingMessage(FBShowAvatarShuffleRequest{}); }

void OnboardingView::Describe(Fields<OnboardingView>& fields) {
  fields.Inherit<ShufflerView>();
  fields.Required("shuffleBlocker", &OnboardingView::shuffle_blocker_);
  fields.Injected(&OnboardingView::onboarding_system_);
  fields.Injected(&OnboardingView::scenes_);
}

void OnboardingView::OnCreate() {
  onboarding_system_->RegisterView(*this);
  SpawnAvatars(nullptr);
}

void OnboardingView::OnFrame() {
  StayInFrontOfMaps();
  for (const size_t place : TappedPlaces()) RaiseTuvletClicked(place);
}

void OnboardingView::OnDestroy() { onboarding_system_->UnregisterView(); }

// By its build index this scene counts as a map itself, so a space that is joined meanwhile would take the screen.
void OnboardingView::StayInFrontOfMaps() {
  Scene& own = Object().GetScene();
  // Menu scenes, such as the avatar editor, may stay in front. The first comparison avoids
  // activating a scene that is already active in every frame.
  if (&scenes_->Active() != &own && !SceneManager::IsMenuScene(scenes_->Active())) scenes_->SetActive(own);
}

}  // namespace tandemere::client::onboarding::v1
