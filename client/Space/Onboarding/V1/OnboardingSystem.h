#pragma once

#include "client/Space/Onboarding/OnboardingFlow.h"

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

}  // namespace tandemere::client::onboarding::v1
