#include "client/Space/Onboarding/V2/OnboardingSystem.h"

#include "client/Shell/SceneManagement/TransitionCanvasController.h"
#include "client/Space/Onboarding/V2/OnboardingView.h"
#include "platform/console/Console.h"

namespace tandemere::client::onboarding::v2 {

void OnboardingSystem::Describe(Dependencies<OnboardingSystem>& fields) {
  DescribeFlow(fields);
  fields.Injected(&OnboardingSystem::transition_);
}

void OnboardingSystem::Initialize() {
  Serve<FBShowOnboardingRequest, FBShowOnboardingResponse>([this](auto&) { return ShowOnboardingRequestAsync(); });
  Serve<FBHideOnboardingRequest, FBHideOnboardingResponse>([this](auto&) { return HideOnboardingRequestAsync(); });
  Serve<FBShuffleAvatarsRequest, FBShuffleAvatarsResponse>([this](auto& avatars) { return ShuffleAvatars(avatars); });
  subscriptions_ += bridge_->SubscribeToTask<FBSetOnboardingStepRequest>(
      [this](auto& request, const RequestId& id) { tasks_.Start(HandleSetOnboardingStep(request.Step, id)); });

  AddCommands<FBShowOnboardingRequest, FBHideOnboardingRequest, FBShuffleAvatarsRequest>("onboarding2");
  subscriptions_ +=
      console_->Add("onboarding2.set-step step", "Moves to a step: Shuffler, Editor or Complete",
                    [this](Step step) { bridge_->SimulateIncomingMessage(FBSetOnboardingStepRequest{step}); });
}

void OnboardingSystem::RegisterView(OnboardingView& view) {
  view_ = &view;
  FollowView(view);
}

void OnboardingSystem::UnregisterView() {
  ForgetView();
  view_.Reset();
}

Task<> OnboardingSystem::ShowOnboardingRequestAsync() {
  return transition_->WhileCovered([this] { return SetShowing(true); });
}

Task<> OnboardingSystem::HideOnboardingRequestAsync() {
  return transition_->WhileCovered([this] { return SetShowing(false); });
}

Task<> OnboardingSystem::HandleSetOnboardingStep(Step step, RequestId id) {
  FBSetOnboardingStepResponse response;
  if (OnboardingView::CanReach(step)) {
    co_await ViewRegistered();
    view_->SetStep(step);
  } else {
    response.Result = SetOnboardingStepResult::UnableToReachStep;
  }
  bridge_->SendResponseToNative(response, id);
}

void OnboardingSystem::OnTuvletClicked(const FBAvatarAppearance& appearance) {
  bridge_->SendRequestToNative(FBAvatarSelectedRequest{{appearance}});
}

}  // namespace tandemere::client::onboarding::v2
