/*
 * Declares a view that reports itself to its service on creation and destruction, and looks in
 * each frame at the active scene and at new taps.
 */
#pragma once

#include "client/Space/Onboarding/ShufflerView.h"

namespace tandemere::engine {
class Scenes;
}

namespace tandemere::client::onboarding::v1 {

class OnboardingSystem;

/// The first onboarding's two avatars, and the curtain that hides them.
class OnboardingView final : public ShufflerView {
 public:
  static void Describe(Fields<OnboardingView>& fields);

  // The blocker covers the avatars, so switching it off reveals them.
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
