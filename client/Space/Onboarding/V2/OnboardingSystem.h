#pragma once

#include "client/Space/Onboarding/OnboardingFlow.h"

namespace tandemere::client {
class TransitionCanvasController;
}

namespace tandemere::client::onboarding::v2 {

class OnboardingView;

/// The second onboarding: the user picks one of two avatars, edits it and sees it celebrated, as the host moves from
/// step to step.
class OnboardingSystem final : public OnboardingFlow {
 public:
  OnboardingSystem() : OnboardingFlow("OnboardingV2") {}
  static void Describe(Dependencies<OnboardingSystem>& fields);

  void Initialize() override;

  void RegisterView(OnboardingView& view);
  void UnregisterView();

  /// Both work behind the transition overlay.
  Task<> ShowOnboardingRequestAsync();
  Task<> HideOnboardingRequestAsync();

 private:
  void OnTuvletClicked(const FBAvatarAppearance& appearance) override;

  Task<> HandleSetOnboardingStep(Step step, RequestId id);

  TransitionCanvasController* transition_ = nullptr;
  Handle<OnboardingView> view_;
};

}  // namespace tandemere::client::onboarding::v2
