#pragma once

#include "client/Space/Onboarding/OnboardingFlow.h"

namespace tandemere::engine {
class Scenes;
}

namespace tandemere::client::onboarding::v1 {

class OnboardingView;

/// The first onboarding: the host uncovers two avatars, and hears which one the user taps.
class OnboardingSystem final : public OnboardingFlow {
 public:
  OnboardingSystem() : OnboardingFlow("Onboarding") {}
  static void Describe(Dependencies<OnboardingSystem>& fields) { DescribeFlow(fields); }

  void Initialize() override;

  /// The view starts with its shuffler hidden.
  void RegisterView(OnboardingView& view);
  void UnregisterView();

 private:
  void OnTuvletClicked(const FBAvatarAppearance& appearance) override;
  void SimulateShowShuffler() override;

  Task<> SetShufflerShown(bool shown);

  Handle<OnboardingView> view_;
};

/// The first onboarding's two avatars, and the curtain that hides them.
class OnboardingView final : public ShufflerView {
 public:
  static void Describe(Fields<OnboardingView>& fields);

  void ShowShuffler() { shuffle_blocker_->SetActive(false); }
  void HideShuffler() { shuffle_blocker_->SetActive(true); }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void StayInFrontOfMaps();

  Handle<SceneObject> shuffle_blocker_;
  OnboardingSystem* onboarding_system_ = nullptr;
  Scenes* scenes_ = nullptr;
};

}  // namespace tandemere::client::onboarding::v1
