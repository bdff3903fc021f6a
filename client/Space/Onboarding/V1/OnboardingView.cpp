#include "client/Space/Onboarding/V1/OnboardingView.h"

#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Space/Onboarding/V1/OnboardingSystem.h"

namespace tandemere::client::onboarding::v1 {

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
  if (&scenes_->Active() != &own && !SceneManager::IsMenuScene(scenes_->Active())) scenes_->SetActive(own);
}

}  // namespace tandemere::client::onboarding::v1
