/*
 * Ties each timing of the second onboarding to the name it has in the scene's data. Describe holds
 * no state and does no arithmetic: it pairs a string with a member pointer, entry by entry, and
 * the struct carries the values from there to the view that plays the transitions. All entries are
 * declared as required, so the zeros and linear eases in the struct are starting values, not
 * documented defaults.
 */
#include "client/Space/Onboarding/V2/OnboardingTimings.h"

namespace tandemere::client::onboarding::v2 {

// The string and the member pointer are independent. Renaming a member leaves the data's name as
// it was, while changing a string, even its spelling, means changing the data too. Two swapped
// members of the same type would still compile.
void OnboardingTimings::Describe(Fields<OnboardingTimings>& fields) {
  fields.Required("moveToCenterDuration", &OnboardingTimings::MoveToCenterDuration);
  fields.Required("moveToCenterEasing", &OnboardingTimings::MoveToCenterEasing);
  fields.Required("moveOffscreenDuration", &OnboardingTimings::MoveOffscreenDuration);
  fields.Required("moveOffscreenEase", &OnboardingTimings::MoveOffscreenEase);
  fields.Required("arrowSelectedShrinkValue", &OnboardingTimings::ArrowSelectedShrinkValue);
  fields.Required("arrowSelectedShrinkDuration", &OnboardingTimings::ArrowSelectedShrinkDuration);
  fields.Required("arrowSelectedShrinkEasing", &OnboardingTimings::ArrowSelectedShrinkEasing);
  fields.Required("arrowSelectedGrowValue", &OnboardingTimings::ArrowSelectedGrowValue);
  fields.Required("arrowSelectedGrowDuration", &OnboardingTimings::ArrowSelectedGrowDuration);
  fields.Required("arrowSelectedGrowEasing", &OnboardingTimings::ArrowSelectedGrowEasing);
  fields.Required("arrowDiscartedDuration", &OnboardingTimings::ArrowDiscartedDuration);
  fields.Required("arrowDiscartedEaseing", &OnboardingTimings::ArrowDiscartedEaseing);
  fields.Required("starsFadeDuration", &OnboardingTimings::StarsFadeDuration);
  fields.Required("starsFadeEaseing", &OnboardingTimings::StarsFadeEaseing);
  fields.Required("changeAvatarTextFadeDuration", &OnboardingTimings::ChangeAvatarTextFadeDuration);
  fields.Required("changeAvatarTextFadeEase", &OnboardingTimings::ChangeAvatarTextFadeEase);
  // A delay is a field of its own and not part of the duration: a delay of 0.5 and a duration of 1
  // end the fade 1.5 seconds after its start.
  fields.Required("lightFadeInDelay", &OnboardingTimings::LightFadeInDelay);
  fields.Required("lightFadeInDuration", &OnboardingTimings::LightFadeInDuration);
  fields.Required("lightFadeInEase", &OnboardingTimings::LightFadeInEase);
  fields.Required("moveCameraUpDuration", &OnboardingTimings::MoveCameraUpDuration);
  fields.Required("moveCameraUpEase", &OnboardingTimings::MoveCameraUpEase);
  // The one duration here that has no ease beside it.
  fields.Required("tuvletBuilderCameraTransitionDuration", &OnboardingTimings::TuvletBuilderCameraTransitionDuration);
  fields.Required("moveCameraZoomDelay", &OnboardingTimings::MoveCameraZoomDelay);
  fields.Required("moveCameraZoomDuration", &OnboardingTimings::MoveCameraZoomDuration);
  fields.Required("moveCameraZoomEase", &OnboardingTimings::MoveCameraZoomEase);
  // Despite its place among the durations, this is a height in local units, not a time.
  fields.Required("lookingGreatMoveDistance", &OnboardingTimings::LookingGreatMoveDistance);
  fields.Required("lookingGreatMoveDuration", &OnboardingTimings::LookingGreatMoveDuration);
  fields.Required("lookingGreatMoveDelay", &OnboardingTimings::LookingGreatMoveDelay);
  fields.Required("lookingGreatMoveEase", &OnboardingTimings::LookingGreatMoveEase);
  // The fade has no delay of its own, unlike the caption's move.
  fields.Required("lookingGreatFadeValue", &OnboardingTimings::LookingGreatFadeValue);
  fields.Required("lookingGreatFadeDuration", &OnboardingTimings::LookingGreatFadeDuration);
  fields.Required("lookingGreatFadeEase", &OnboardingTimings::LookingGreatFadeEase);
}

}  // namespace tandemere::client::onboarding::v2
