#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/Actions/OnboardingVisibility.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Prelude.h"
#include "client/Shell/Utility/ResultOf.h"
#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {
class AvatarGenerator;
class SceneManager;
}  // namespace tandemere::client

namespace tandemere::engine {
class Camera;
class ClientPhysics;
}  // namespace tandemere::engine

namespace tandemere::client::onboarding {

/// What the views of both onboardings share: two avatars side by side, of which the user taps one. Place 0 is on the
/// left; a place is tapped on the colliders of its children.
class ShufflerView : public Component {
 public:
  static constexpr size_t kPlaces = 2;

  static void Describe(Fields<ShufflerView>& fields);

  /// Dresses the two avatars. Taps count only from the first call on.
  void RefreshInstance(const FBAvatarAppearance& left, const FBAvatarAppearance& right);

  /// With the tapped avatar's appearance as the host sent it.
  Signal<const FBAvatarAppearance&> OnTuvletClicked;

 protected:
  /// Both start as the bare base avatar, and go with the scene rather than back to the pool.
  void SpawnAvatars(const TuvletInstance::Controller& controller);
  /// The place of each collider under a first finger that landed in this frame, nearest first.
  std::vector<size_t> TappedPlaces() const;
  void RaiseTuvletClicked(size_t place) const { OnTuvletClicked.Raise(appearances_.value().at(place)); }

  SceneObject& Place(size_t place) const { return *instance_location_.at(place); }
  TuvletInstance& Avatar(size_t place) const { return *tuvlet_instance_.at(place); }

 private:
  Handle<Camera> main_camera_;
  std::array<Handle<SceneObject>, kPlaces> instance_location_;
  LayerMask layer_mask_raycast_;

  TuvletInstance::Pool* tuvlet_instance_pool_ = nullptr;
  ClientPhysics* physics_ = nullptr;

  std::array<Handle<TuvletInstance>, kPlaces> tuvlet_instance_;
  std::optional<std::array<FBAvatarAppearance, kPlaces>> appearances_;
};

/// What the services of both onboardings share: a scene that the host shows and hides, and the view in that scene.
/// Both services are always there, and the host decides which one it talks to.
class OnboardingFlow : public OnboardingVisibility, public IInitializable, public IDisposable {
 public:
  void Dispose() override;

  /// True from a completed show to a completed hide.
  bool IsShowingOnboarding() const { return showing_onboarding_; }

 protected:
  explicit OnboardingFlow(std::string scene_name) : scene_name_(std::move(scene_name)) {}

  /// For the `Describe` of each subclass.
  template <class Flow>
  static void DescribeFlow(Dependencies<Flow>& fields) {
    fields.Injected(&OnboardingFlow::bridge_);
    fields.Injected(&OnboardingFlow::console_);
    fields.Injected(&OnboardingFlow::avatar_generator_);
    fields.Injected(&OnboardingFlow::scene_manager_);
  }

  /// Answers each `Request` once the task that `work` starts for it has ended: `OK`, or `Error` if it threw.
  template <class Request, class Response>
  void Serve(std::function<Task<>(const Request&)> work) {
    subscriptions_ += bridge_->SubscribeToTask<Request>([this, work](const Request& request, const RequestId& id) {
      tasks_.Start(Answer<Response>(work(request), id));
    });
  }

  /// Loads or unloads the scene, and announces it. Nothing happens when the scene is already that way.
  Task<> SetShowing(bool showing);
  /// Dresses the avatars as soon as there is a view.
  Task<> ShuffleAvatars(AvatarPair avatars);
  /// Without a time-out.
  Wait ViewRegistered() const;

  /// Forwards the view's taps to `OnTuvletClicked` until `ForgetView`.
  void FollowView(ShufflerView& view);
  void ForgetView();

  /// Adds "`prefix`.show", ".hide", ".shuffle-avatars" and ".show-shuffler", which stand in for the host.
  template <class Show, class Hide, class Shuffle>
  void AddCommands(const std::string& prefix) {
    AddCommands(
        prefix, [this] { bridge_->SimulateIncomingMessage(Show{}); },
        [this] { bridge_->SimulateIncomingMessage(Hide{}); },
        [this] { bridge_->SimulateIncomingMessage(Shuffle{RandomAvatars()}); });
  }

  KestryBridgeSystem* bridge_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions subscriptions_;
  TaskScope tasks_;

 private:
  using Command = std::function<void()>;

  /// Tells the host.
  virtual void OnTuvletClicked(const FBAvatarAppearance& appearance) = 0;
  /// What the host does between showing the scene and shuffling.
  virtual void SimulateShowShuffler() {}

  template <class Response>
  Task<> Answer(Task<> work, RequestId id) {
    const ResultCode result = co_await ResultOf(std::move(work));
    bridge_->SendResponseToNative(Response{result}, id);
  }

  void AddCommands(const std::string& prefix, const Command& show, const Command& hide, const Command& shuffle);
  Task<> ShowShufflerCommand(Command show, Command shuffle);
  AvatarPair RandomAvatars() const;

  AvatarGenerator* avatar_generator_ = nullptr;
  SceneManager* scene_manager_ = nullptr;

  std::string scene_name_;
  bool showing_onboarding_ = false;
  Handle<ShufflerView> shuffler_;
  Subscription clicked_;
};

}  // namespace tandemere::client::onboarding
