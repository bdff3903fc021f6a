/*
 * Holds what both generations of onboarding share: loading and unloading the scene, passing
 * avatars to the view, and the console commands. A view announces itself through FollowView, which
 * releases any ShuffleAvatars call waiting for it. The view then shows one avatar per place and
 * turns a touch into the places it hit. The installer and registration make both generations
 * available together.
 */
#include "client/Space/Onboarding/OnboardingFlow.h"

#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Shell/Utility/Behaviours.h"
#include "client/Space/Onboarding/V1/OnboardingSystem.h"
#include "client/Space/Onboarding/V2/OnboardingSystem.h"
#include "platform/console/Console.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "schemas/onboarding_generated.h"
#include "schemas/onboarding_v2_generated.h"

namespace tandemere::client::onboarding {

// The host's messages that this feature handles, each field listed once.
namespace wire = tandemere::v1::onboarding;
namespace wire_v2 = tandemere::v2::onboarding;

TD_MESSAGE_FIELDS(AvatarPair, wire::shuffle_avatars::Request, TD_APPEARANCE(LeftAvatarAppearance, VT_LEFT_APPEARANCE),
                  TD_APPEARANCE(RightAvatarAppearance, VT_RIGHT_APPEARANCE));

TD_MESSAGE_FIELDS(AvatarPick, wire::request_avatar_selected::Request,
                  TD_APPEARANCE(AvatarSelected, VT_AVATAR_SELECTED));

TD_MESSAGE_FIELDS(v2::FBSetOnboardingStepRequest, wire_v2::set_onboarding_step::Request, TD_FIELD(Step, VT_STEP));

// Subscriptions go first, so that no console command can start another task after the running ones
// are stopped. Those tasks use this object when they resume.
void OnboardingFlow::Dispose() {
  subscriptions_.Reset();
  tasks_.StopAll();
}

Task<> OnboardingFlow::SetShowing(bool showing) {
  std::optional<SceneOperation> change =
      showing ? scene_manager_->TryLoadScene(scene_name_) : scene_manager_->TryUnloadScene(scene_name_);
  // Without an operation there is nothing to wait for, and neither the flag nor the listeners
  // change.
  if (!change) co_return;
  // The flag changes only after this wait, so anything that polls it sees true once the scene has
  // loaded, not when loading was requested. With two overlapping requests to show, the first swaps
  // false for true and raises the event, and the second finds true and stays silent.
  co_await change->Wait();
  // Requests that overlap wait for the same change, and the listeners count what they hear.
  if (std::exchange(showing_onboarding_, showing) != showing) OnShowOnboarding.Raise(showing);
}

// The pair is taken by value because the coroutine may be suspended long after the caller's own
// copy is gone. A request that arrives before the view exists is held until then, not dropped.
Task<> OnboardingFlow::ShuffleAvatars(AvatarPair avatars) {
  co_await ViewRegistered();
  shuffler_->RefreshInstance(avatars.LeftAvatarAppearance, avatars.RightAvatarAppearance);
}

// The condition keeps a pointer to this object, so the flow must outlive whatever waits on it.
Wait OnboardingFlow::ViewRegistered() const {
  return WaitUntil([this] { return static_cast<bool>(shuffler_); });
}

void OnboardingFlow::FollowView(ShufflerView& view) {
  shuffler_ = &view;
  clicked_ = view.OnTuvletClicked.Subscribe(this, &OnboardingFlow::OnTuvletClicked);
}

// Once the view is cleared, a later shuffle waits again until another view registers.
void OnboardingFlow::ForgetView() {
  clicked_.Reset();
  shuffler_.Reset();
}

// The two generations pass in their own actions and prefix. The last command copies `show` and
// `shuffle`, since it runs after these references may have ended.
void OnboardingFlow::AddCommands(const std::string& prefix, const Command& show, const Command& hide,
                                 const Command& shuffle) {
  subscriptions_ += console_->Add(prefix + ".show", "Shows onboarding", show);
  subscriptions_ += console_->Add(prefix + ".hide", "Hides onboarding", hide);
  subscriptions_ += console_->Add(prefix + ".shuffle-avatars", "Shuffles avatars in avatar shuffler", shuffle);
  subscriptions_ += console_->Add(prefix + ".show-shuffler", "Shows avatar shuffler",
                                  [this, show, shuffle] { tasks_.Start(ShowShufflerCommand(show, shuffle)); });
}

// Showing finishes asynchronously, so the command waits for the flag before it simulates the
// shuffler and sends avatars. If onboarding is already showing, it goes straight to those steps.
Task<> OnboardingFlow::ShowShufflerCommand(Command show, Command shuffle) {
  if (!showing_onboarding_) {
    show();
    co_await WaitUntil([this] { return showing_onboarding_; });
  }
  SimulateShowShuffler();
  shuffle();
}

AvatarPair OnboardingFlow::RandomAvatars() const {
  return {AvatarDefinition::ToFBAvatarAppearance(avatar_generator_->GetRandomAvatar()),
          AvatarDefinition::ToFBAvatarAppearance(avatar_generator_->GetRandomAvatar())};
}

}  // namespace tandemere::client::onboarding

namespace tandemere::client {
namespace {

// Both generations are bound to the same visibility interface, so code that asks for it deals with
// either one without knowing which.
class OnboardingInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    // The local user's actions follow both, in this order.
    container.Bind<onboarding::v1::OnboardingSystem>().WithInterfaces<OnboardingVisibility>().Eager();
    container.Bind<onboarding::v2::OnboardingSystem>().WithInterfaces<OnboardingVisibility>().Eager();
  }
};

/// Content names components without their namespaces.
class OnboardingViewV2 final : public onboarding::v2::OnboardingView {};

}  // namespace

// The second view is registered through its subclass because both classes are called
// OnboardingView once the namespace is dropped.
void RegisterOnboarding(Engine& engine) {
  engine.Register<OnboardingInstaller, onboarding::v1::OnboardingView, OnboardingViewV2>();
}

}  // namespace tandemere::client

namespace tandemere::client::onboarding {
namespace {

// Room for the colliders that one tap can report; the ray passes through everything on its layers,
// not just the nearest.
constexpr size_t kMaxHits = 5;
constexpr float kMaxTapDistance = 50;

}  // namespace

void ShufflerView::Describe(Fields<ShufflerView>& fields) {
  fields.Required("mainCamera", &ShufflerView::main_camera_);
  fields.Required("instanceLocation", &ShufflerView::instance_location_);
  fields.Required("layerMaskRaycast", &ShufflerView::layer_mask_raycast_);
  fields.Injected(&ShufflerView::tuvlet_instance_pool_);
  fields.Injected(&ShufflerView::physics_);
}

// Each avatar is spawned under its place, and TappedPlaces relies on that parent to tell which one
// was hit.
void ShufflerView::SpawnAvatars(const TuvletInstance::Controller& controller) {
  for (size_t place = 0; place < kPlaces; ++place)
    tuvlet_instance_[place] = &tuvlet_instance_pool_->Spawn(Place(place), {}, controller);
}

// Storing the pair is also what switches tapping on: until the first refresh, TappedPlaces returns
// nothing. Both avatars are rebuilt even if only one appearance differs.
void ShufflerView::RefreshInstance(const FBAvatarAppearance& left, const FBAvatarAppearance& right) {
  appearances_ = {left, right};
  for (size_t place = 0; place < kPlaces; ++place) {
    Avatar(place).SetUserCustomisations(AvatarDefinition::FromFBAvatarAppearance((*appearances_)[place]));
    Avatar(place).Rebuild();
  }
}

std::vector<size_t> ShufflerView::TappedPlaces() const {
  // The camera is off while another scene, such as the avatar editor, covers this one.
  if (!appearances_ || !main_camera_->IsActiveAndEnabled()) return {};
  // Only the first touch counts, and only in its Began phase, so a finger held down does not pick
  // again on later frames.
  const std::vector<Touch> touches = TouchHandler::GetTouches();
  if (touches.empty() || touches.front().Phase != TouchPhase::Began) return {};

  std::vector<size_t> tapped;
  std::array<CastHit, kMaxHits> hits;
  const Ray ray = main_camera_->ScreenToRay(touches.front().Position);
  for (const CastHit& hit : physics_->RaycastAll(ray, kMaxTapDistance, layer_mask_raycast_, hits)) {
    for (size_t place = 0; place < kPlaces; ++place) {
      // The collider must sit on a direct child of the place; one deeper in the hierarchy would
      // not match. A ray through both avatars yields both places, in the order of the hits.
      if (hit.Collider->Object().Parent() == &Place(place)) tapped.push_back(place);
    }
  }
  return tapped;
}

}  // namespace tandemere::client::onboarding
