#pragma once

#include "client/Prelude.h"
#include "platform/engine/tween/Ease.h"

namespace tandemere::client::onboarding::v2 {

/// The pace of the second onboarding's two transitions. Durations and delays are in seconds.
struct OnboardingTimings {
  static void Describe(Fields<OnboardingTimings>& fields);

  // The two places.
  float MoveToCenterDuration = 0;
  Ease MoveToCenterEasing = Ease::Linear;
  float MoveOffscreenDuration = 0;
  Ease MoveOffscreenEase = Ease::Linear;

  // The chosen avatar's arrow changes its scale by each value in turn, and the other's fades.
  float ArrowSelectedShrinkValue = 0;
  float ArrowSelectedShrinkDuration = 0;
  Ease ArrowSelectedShrinkEasing = Ease::Linear;
  float ArrowSelectedGrowValue = 0;
  float ArrowSelectedGrowDuration = 0;
  Ease ArrowSelectedGrowEasing = Ease::Linear;
  float ArrowDiscartedDuration = 0;
  Ease ArrowDiscartedEaseing = Ease::Linear;

  // The stars and the prompt fade out, and the spotlights in.
  float StarsFadeDuration = 0;
  Ease StarsFadeEaseing = Ease::Linear;
  float ChangeAvatarTextFadeDuration = 0;
  Ease ChangeAvatarTextFadeEase = Ease::Linear;
  float LightFadeInDelay = 0;
  float LightFadeInDuration = 0;
  Ease LightFadeInEase = Ease::Linear;

  // The camera goes to the editor's view, comes back from whichever part was edited last, and zooms in.
  float MoveCameraUpDuration = 0;
  Ease MoveCameraUpEase = Ease::Linear;
  float TuvletBuilderCameraTransitionDuration = 0;
  float MoveCameraZoomDelay = 0;
  float MoveCameraZoomDuration = 0;
  Ease MoveCameraZoomEase = Ease::Linear;

  // The caption rises from a local height, and fades to an opacity.
  float LookingGreatMoveDistance = 0;
  float LookingGreatMoveDuration = 0;
  float LookingGreatMoveDelay = 0;
  Ease LookingGreatMoveEase = Ease::Linear;
  float LookingGreatFadeValue = 0;
  float LookingGreatFadeDuration = 0;
  Ease LookingGreatFadeEase = Ease::Linear;
};

}  // namespace tandemere::client::onboarding::v2
