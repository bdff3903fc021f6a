#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/Prelude.h"
#include "client/Space/Onboarding/OnboardingFlow.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {
class Material;
class ParticleSystem;
class SpriteRenderer;
class UiText;
class VirtualCamera;
}  // namespace tandemere::engine

namespace tandemere::client {
class ObjectRotator;
class TransitionCanvasController;
class TuvletBuilder;
class TuvletBuilderView;
}  // namespace tandemere::client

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

/// Stages the second onboarding. In `Shuffler` a tap chooses an avatar; in `Editor` that one stands in the spotlight
/// and belongs to the avatar editor; in `Complete` it gets confetti. The scene's editor view must be created before
/// this one, and list `virtualCamera` among its cameras.
class OnboardingView : public ShufflerView {
 public:
  static void Describe(Fields<OnboardingView>& fields);

  /// A step arrives from the host as any byte.
  static bool CanReach(Step step) { return step >= Step::Shuffler && step <= Step::Complete; }

  /// Passes through the steps between. One that can't be reached changes nothing.
  void SetStep(Step target);
  /// With no avatar chosen yet, it chooses one at random.
  void NextStep();
  /// Unlike going forward, this takes no time.
  void PreviousStep();
  void ResetToStart();

 private:
  struct Pose {
    Vec3 Position{0};
    Quat Rotation = kIdentity;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Each first finishes the transition in progress. With `complete` it goes straight to its own end, too.
  void TransitionToKestryBuilder(size_t index, bool complete);
  void TransitionToAuth(bool complete);
  void ShowTuvletBuilder();

  /// Takes away the other avatar and all that invited a choice.
  void ClearStage(size_t discarded);
  /// Pops the chosen avatar's arrow, and brings the avatar into the light.
  void TakeCenterStage(size_t chosen);
  Sequence MoveCamera(const SceneObject& target, float seconds, Ease ease);
  Tween FadeSpotLight(size_t light);

  ObjectRotator& Rotator(size_t place) const;
  const std::string& CameraID() const;

  Handle<VirtualCamera> virtual_camera_;
  TuvletInstance::Controller animator_controller_;
  Handle<SceneObject> center_position_;
  std::array<Handle<SceneObject>, kPlaces> off_positions_;
  Handle<SceneObject> move_camera_up_target_;
  std::vector<std::shared_ptr<Material>> spot_light_;
  std::array<Handle<SpriteRenderer>, kPlaces> arrows_;
  std::vector<Handle<SpriteRenderer>> stars_;
  Handle<UiText> change_avatar_text_;
  Handle<SceneObject> move_camera_zoom_target_;
  Handle<ParticleSystem> confetti_;
  Handle<UiText> looking_great_text_;
  OnboardingTimings timings_;

  OnboardingSystem* onboarding_system_ = nullptr;
  TuvletBuilder* tuvlet_builder_ = nullptr;
  TuvletBuilderView* tuvlet_builder_view_ = nullptr;

  std::array<Pose, kPlaces> original_places_;
  Pose original_camera_;
  std::vector<Color> original_spot_lights_;

  std::optional<size_t> selected_;
  Step current_step_ = Step::Shuffler;
  Sequence current_sequence_;
};

}  // namespace tandemere::client::onboarding::v2
