/*
 * Runs the second onboarding, which moves through the steps Shuffler, Editor and Complete. The
 * service turns host requests into tasks, covers the screen while the scene comes or goes, and
 * passes step changes on once a view has registered. The view keeps the current step, the chosen
 * place and a single tween sequence, and it completes or kills the running sequence before it
 * builds another. What it records at creation is what a return to the first step restores.
 */
#include "client/Space/Onboarding/V2/OnboardingSystem.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiTweens.h"

namespace tandemere::client::onboarding::v2 {

void OnboardingSystem::Describe(Dependencies<OnboardingSystem>& fields) {
  DescribeFlow(fields);
  fields.Injected(&OnboardingSystem::transition_);
}

void OnboardingSystem::Initialize() {
  Serve<FBShowOnboardingRequest, FBShowOnboardingResponse>([this](auto&) { return ShowOnboardingRequestAsync(); });
  Serve<FBHideOnboardingRequest, FBHideOnboardingResponse>([this](auto&) { return HideOnboardingRequestAsync(); });
  Serve<FBShuffleAvatarsRequest, FBShuffleAvatarsResponse>([this](auto& avatars) { return ShuffleAvatars(avatars); });
  // Doesn't go through `Serve`, because the answer has its own kind of result and a refused step
  // isn't an exception.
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

// Both arguments are taken by value, because the coroutine may still be waiting after the handler
// that started it has returned.
Task<> OnboardingSystem::HandleSetOnboardingStep(Step step, RequestId id) {
  FBSetOnboardingStepResponse response;
  // Checked before the wait, so an unreachable step is refused at once even when there is no view.
  if (OnboardingView::CanReach(step)) {
    co_await ViewRegistered();
    view_->SetStep(step);
  } else {
    response.Result = SetOnboardingStepResult::UnableToReachStep;
  }
  // The transition has been started by now, but its animation may still be running when the host
  // reads this.
  bridge_->SendResponseToNative(response, id);
}

void OnboardingSystem::OnTuvletClicked(const FBAvatarAppearance& appearance) {
  bridge_->SendRequestToNative(FBAvatarSelectedRequest{{appearance}});
}

// The strings are the keys that the values are looked up by, and are independent of the C++ names.
// Respelling one, even an odd one, would cut its link to the authored data.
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
  fields.Required("lightFadeInDelay", &OnboardingTimings::LightFadeInDelay);
  fields.Required("lightFadeInDuration", &OnboardingTimings::LightFadeInDuration);
  fields.Required("lightFadeInEase", &OnboardingTimings::LightFadeInEase);
  fields.Required("moveCameraUpDuration", &OnboardingTimings::MoveCameraUpDuration);
  fields.Required("moveCameraUpEase", &OnboardingTimings::MoveCameraUpEase);
  fields.Required("tuvletBuilderCameraTransitionDuration", &OnboardingTimings::TuvletBuilderCameraTransitionDuration);
  fields.Required("moveCameraZoomDelay", &OnboardingTimings::MoveCameraZoomDelay);
  fields.Required("moveCameraZoomDuration", &OnboardingTimings::MoveCameraZoomDuration);
  fields.Required("moveCameraZoomEase", &OnboardingTimings::MoveCameraZoomEase);
  fields.Required("lookingGreatMoveDistance", &OnboardingTimings::LookingGreatMoveDistance);
  fields.Required("lookingGreatMoveDuration", &OnboardingTimings::LookingGreatMoveDuration);
  fields.Required("lookingGreatMoveDelay", &OnboardingTimings::LookingGreatMoveDelay);
  fields.Required("lookingGreatMoveEase", &OnboardingTimings::LookingGreatMoveEase);
  fields.Required("lookingGreatFadeValue", &OnboardingTimings::LookingGreatFadeValue);
  fields.Required("lookingGreatFadeDuration", &OnboardingTimings::LookingGreatFadeDuration);
  fields.Required("lookingGreatFadeEase", &OnboardingTimings::LookingGreatFadeEase);
}

namespace {

const PropertyId kColor("_Color");
/// The scale that the arrows are authored with.
const Vec3 kArrowScale(0.128f);

// Holds for two places only: 0 gives 1 and 1 gives 0, while 2 would wrap round to a huge index.
size_t Other(size_t place) { return 1 - place; }

ValueTween<float> FadeOut(SpriteRenderer& sprite, float seconds) {
  return tween::Field(sprite, sprite.Color.A, 0, seconds);
}

void SetAlpha(UiText& text, float alpha) { text.SetColor(text.GetColor().WithAlpha(alpha)); }

}  // namespace

void OnboardingView::Describe(Fields<OnboardingView>& fields) {
  fields.Inherit<ShufflerView>();
  fields.Required("virtualCamera", &OnboardingView::virtual_camera_);
  fields.Authored("animatorController", &OnboardingView::animator_controller_);
  fields.Required("centerPosition", &OnboardingView::center_position_);
  fields.Required("offPositions", &OnboardingView::off_positions_);
  fields.Required("moveCameraUpTarget", &OnboardingView::move_camera_up_target_);
  fields.Authored("spotLight", &OnboardingView::spot_light_);
  fields.Required("arrows", &OnboardingView::arrows_);
  fields.Authored("stars", &OnboardingView::stars_);
  fields.Required("changeAvatarText", &OnboardingView::change_avatar_text_);
  fields.Required("moveCameraZoomTarget", &OnboardingView::move_camera_zoom_target_);
  fields.Required("confetti", &OnboardingView::confetti_);
  fields.Required("lookingGreatText", &OnboardingView::looking_great_text_);
  fields.Required("timings", &OnboardingView::timings_);
  fields.Injected(&OnboardingView::onboarding_system_);
  fields.Injected(&OnboardingView::tuvlet_builder_);
  fields.Injected(&OnboardingView::tuvlet_builder_view_);
}

void OnboardingView::OnCreate() {
  // Poses and light colours have to be recorded before `ResetToStart`, which applies the poses and
  // sets the lights to clear.
  for (size_t place = 0; place < kPlaces; ++place)
    original_places_[place] = {Place(place).Position(), Place(place).Rotation()};
  for (const auto& light : spot_light_) original_spot_lights_.push_back(light->GetColor(kColor));
  original_camera_ = {virtual_camera_->Object().Position(), virtual_camera_->Object().Rotation()};

  ResetToStart();
  onboarding_system_->RegisterView(*this);
  SpawnAvatars(animator_controller_);
}

void OnboardingView::OnDestroy() {
  // The materials may outlive the scene, and the next view reads their colours.
  for (size_t i = 0; i < original_spot_lights_.size(); ++i) spot_light_[i]->SetColor(kColor, original_spot_lights_[i]);
  onboarding_system_->UnregisterView();
}

void OnboardingView::OnFrame() {
  // In the later steps a touch on the avatar is for turning it, not for choosing it.
  if (current_step_ != Step::Shuffler) return;
  for (const size_t place : TappedPlaces()) {
    // When several places are hit, the last one stays, which is also the last one that the host is
    // told of.
    selected_ = place;
    RaiseTuvletClicked(place);
  }
}

// Walks one step at a time, so that each transition finds the state that the one before it leaves.
// From Shuffler to Complete, `NextStep` runs twice: the first call chooses an avatar and centres
// it, and the second ends the editing. For the current step neither loop runs.
void OnboardingView::SetStep(Step target) {
  // A step past Complete must not get through: `NextStep` changes nothing there, so the loop would
  // never end.
  if (!CanReach(target)) return;
  while (current_step_ > target) PreviousStep();
  while (current_step_ < target) NextStep();
}

void OnboardingView::NextStep() {
  if (current_step_ == Step::Editor) {
    TransitionToAuth(/*complete=*/false);
    current_step_ = Step::Complete;
  } else if (current_step_ == Step::Shuffler) {
    // Later steps rely on `selected_` having a value. No signal is raised for this choice, so the
    // host doesn't hear of it.
    if (!selected_) selected_ = RandomRange(0, static_cast<int>(kPlaces));
    TransitionToKestryBuilder(*selected_, /*complete=*/false);
    current_step_ = Step::Editor;
  }
}

void OnboardingView::PreviousStep() {
  if (current_step_ == Step::Complete) {
    // Complete is reached only by way of Editor, so there is a selection here. The transition is
    // completed at once, so going back shows the finished editor stage without replaying the move.
    TransitionToKestryBuilder(selected_.value(), /*complete=*/true);
    current_step_ = Step::Editor;
  } else if (current_step_ == Step::Editor) {
    ResetToStart();
  }
}

void OnboardingView::ResetToStart() {
  // Has to come first, or a running tween could overwrite the values set below.
  current_sequence_.Kill();
  current_step_ = Step::Shuffler;
  selected_.reset();
  tuvlet_builder_view_->SetCameraInstant(CameraID());
  virtual_camera_->Object().SetPose(original_camera_.Position, original_camera_.Rotation);

  for (size_t place = 0; place < kPlaces; ++place) {
    Place(place).SetPose(original_places_[place].Position, original_places_[place].Rotation);
    Rotator(place).ResetInstant();
    Rotator(place).SetEnabled(false);
    arrows_[place]->Color.A = 1;
    // The sequence may have been killed in the middle of the arrow's pop.
    arrows_[place]->Object().SetLocalScale(kArrowScale);
  }
  // The lights stay invisible until `FadeSpotLight` brings them to their recorded colours.
  for (const auto& light : spot_light_) light->SetColor(kColor, kClear);
  for (const Handle<SpriteRenderer>& star : stars_) star->Color.A = 1;
  SetAlpha(*change_avatar_text_, 1);
  SetAlpha(*looking_great_text_, 0);
  confetti_->Object().SetActive(false);
}

void OnboardingView::TransitionToKestryBuilder(size_t index, bool complete) {
  // Brings an unfinished transition to its end, so that the new tweens start from settled values.
  current_sequence_.Complete();
  // From here on the editor works on this avatar, in this scene.
  tuvlet_builder_->SetTuvletInstance(Avatar(index));
  tuvlet_builder_view_->SetCameraInstant(CameraID());
  // Takes back what `TransitionToAuth` has shown, for the way back from Complete.
  confetti_->Object().SetActive(false);
  SetAlpha(*looking_great_text_, 0);

  current_sequence_ = tween::NewSequence(*this);
  ClearStage(Other(index));
  TakeCenterStage(index);
  // The camera follows the stage changes. By the time it has arrived the arrow is fully faded, so
  // its authored scale can be restored unseen. Turning the avatar is allowed last, when nothing
  // moves any more.
  current_sequence_.Then(MoveCamera(*move_camera_up_target_, timings_.MoveCameraUpDuration, timings_.MoveCameraUpEase))
      .ThenCall([this, index] { arrows_[index]->Object().SetLocalScale(kArrowScale); })
      .WhenDone([this] { ShowTuvletBuilder(); });
  // The sequence is built in full even when it isn't to be seen, so both ways end in the same
  // state and run the same callbacks.
  if (complete) current_sequence_.Complete();
}

void OnboardingView::ClearStage(size_t discarded) {
  const OnboardingTimings& t = timings_;
  const Vec3 offstage = off_positions_[discarded]->Position();
  // Everything here starts at time 0, together with the shrinking of the chosen arrow.
  current_sequence_.At(0, FadeOut(*arrows_[discarded], t.ArrowDiscartedDuration).WithEase(t.ArrowDiscartedEaseing))
      .With(tween::Fade(*change_avatar_text_, 0, t.ChangeAvatarTextFadeDuration).WithEase(t.ChangeAvatarTextFadeEase))
      .With(tween::Move(Place(discarded), offstage, t.MoveOffscreenDuration).WithEase(t.MoveOffscreenEase));
  for (const Handle<SpriteRenderer>& star : stars_)
    current_sequence_.At(0, FadeOut(*star, t.StarsFadeDuration).WithEase(t.StarsFadeEaseing));
}

void OnboardingView::TakeCenterStage(size_t chosen) {
  const OnboardingTimings& t = timings_;
  SpriteRenderer& arrow = *arrows_[chosen];
  const auto resize_arrow = [&](float amount, float seconds, Ease ease) {
    // The amounts are changes to the current scale, not target scales, so shrinking and growing
    // need not cancel out.
    return tween::Scale(arrow.Object(), Vec3(amount), seconds).Relative().WithEase(ease);
  };
  const float shrunk_at = t.ArrowSelectedShrinkDuration;
  const Vec3 center = center_position_->Position();

  // The arrow first shrinks, and all the rest starts when that ends. With a shrink of 0.1 seconds
  // and a growth of 0.2, for example, it grows from 0.1 to 0.3 and fades from 0.1 to 0.5, so it is
  // still visible when it is largest.
  current_sequence_.At(0, resize_arrow(t.ArrowSelectedShrinkValue, shrunk_at, t.ArrowSelectedShrinkEasing))
      .At(shrunk_at, resize_arrow(t.ArrowSelectedGrowValue, t.ArrowSelectedGrowDuration, t.ArrowSelectedGrowEasing))
      .At(shrunk_at, FadeOut(arrow, 2 * t.ArrowSelectedGrowDuration))
      .At(shrunk_at, tween::Move(Place(chosen), center, t.MoveToCenterDuration).WithEase(t.MoveToCenterEasing));
  for (size_t light = 0; light < spot_light_.size(); ++light) current_sequence_.At(shrunk_at, FadeSpotLight(light));
}

// The target is the colour recorded in `OnCreate`, because the material itself has been set to
// clear since. The two closures refer to the material directly, so it has to outlive the tween.
Tween OnboardingView::FadeSpotLight(size_t light) {
  Material& material = *spot_light_[light];
  const auto get = [&material] { return material.GetColor(kColor); };
  const auto set = [&material](const Color& color) { material.SetColor(kColor, color); };
  return tween::Value<Color>(*this, get, set, original_spot_lights_[light], timings_.LightFadeInDuration)
      .WithDelay(timings_.LightFadeInDelay)
      .WithEase(timings_.LightFadeInEase);
}

void OnboardingView::ShowTuvletBuilder() {
  // `selected_` is optional and, when empty, equals no place, so both rotators would then be off.
  for (size_t place = 0; place < kPlaces; ++place) Rotator(place).SetEnabled(place == selected_);
}

void OnboardingView::TransitionToAuth(bool complete) {
  const OnboardingTimings& t = timings_;
  const size_t chosen = selected_.value();
  // When Editor is being skipped, this puts the avatar in the centre and runs `ShowTuvletBuilder`,
  // which enables its rotator. The rotators are therefore switched off after this line, not
  // before.
  current_sequence_.Complete();
  // The user may have turned the avatar, so both the rotator's own state and the rotation of the
  // place are put back.
  Rotator(chosen).ResetInstant();
  for (size_t place = 0; place < kPlaces; ++place) Rotator(place).SetEnabled(false);
  Place(chosen).SetRotation(kIdentity);
  tuvlet_builder_view_->SetCameraAnimated(CameraID(), t.TuvletBuilderCameraTransitionDuration);

  SceneObject& caption = looking_great_text_->Object();
  const Tween zoom = MoveCamera(*move_camera_zoom_target_, t.MoveCameraZoomDuration, t.MoveCameraZoomEase)
                         .WithDelay(t.MoveCameraZoomDelay);
  // The rise ends at the caption's present height, so the caption must be at rest when this is
  // read. It is on a second visit too: the way back from Complete goes through
  // `TransitionToKestryBuilder`, which completes this sequence.
  const Tween rise = tween::MoveLocalY(caption, caption.LocalPosition().y, t.LookingGreatMoveDuration)
                         .From(t.LookingGreatMoveDistance)
                         .WithEase(t.LookingGreatMoveEase)
                         .WithDelay(t.LookingGreatMoveDelay);
  const Tween appear = tween::Fade(*looking_great_text_, t.LookingGreatFadeValue, t.LookingGreatFadeDuration)
                           .WithEase(t.LookingGreatFadeEase);
  // The wait is as long as the camera change started above, so the confetti, zoom and caption come
  // only after it.
  current_sequence_ = tween::NewSequence(*this)
                          .ThenWait(t.TuvletBuilderCameraTransitionDuration)
                          .ThenCall([this] { confetti_->Object().SetActive(true); })
                          .Then(zoom)
                          .With(rise)
                          .With(appear);
  if (complete) current_sequence_.Complete();
}

// Moves and turns the camera at the same time. The target's pose is read when the sequence is
// built, so moving the target afterwards has no effect.
Sequence OnboardingView::MoveCamera(const SceneObject& target, float seconds, Ease ease) {
  SceneObject& camera = virtual_camera_->Object();
  return tween::NewSequence(*this)
      .Then(tween::Move(camera, target.Position(), seconds).WithEase(ease))
      .With(tween::Rotate(camera, target.Rotation(), seconds).WithEase(ease));
}

ObjectRotator& OnboardingView::Rotator(size_t place) const { return Place(place).Require<ObjectRotator>(); }

// The name of the scene object doubles as the ID by which the editor's view is told to switch to
// this camera.
const std::string& OnboardingView::CameraID() const { return virtual_camera_->Object().Name(); }

}  // namespace tandemere::client::onboarding::v2
