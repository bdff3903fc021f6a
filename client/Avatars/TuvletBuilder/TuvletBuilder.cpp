/*
 * Carries out the host's editor requests on a stack of views that share one edited look. Edits and
 * selections go to the view in front, the one that registered last, while loading and unloading
 * pick the view by scene name, because another may be in front. Handlers run as coroutines: they
 * wait for the overlay or for a view, act, and then respond under the request's id. One installer
 * binds the builder, its config and its commands, another binds a scene's view and gestures, and
 * `TuvletBuilderMapping` gives the camera and animation trigger for a component type.
 */
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"

#include <algorithm>

#include "client/Avatars/Cameras/Gestures.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderCommands.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Shell/Utility/ResultOf.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::avatar;

TD_MESSAGE_FIELDS(FBShowAvatarEditorRequest, wire::show_avatar_editor::Request,
                  TD_FIELD(VerticalSpaceFromBottom, VT_VERTICAL_SPACE_FROM_BOTTOM));

TD_MESSAGE_FIELDS(FBComponentTypeSelectedRequest, wire::component_type_selected::Request,
                  TD_FIELD(ComponentType, VT_COMPONENT_TYPE));

TD_MESSAGE_FIELDS(FBSetEditedAvatarComponentsRequest, wire::set_edited_avatar_components::Request,
                  TD_FIELD(AvatarComponents, VT_AVATAR_COMPONENTS));

void TuvletBuilder::Describe(Fields<TuvletBuilder>& fields) {
  // `OnCreate` already uses the bridge, so injection has to come before it.
  fields.Injected(&TuvletBuilder::bridge_);
  fields.Injected(&TuvletBuilder::config_);
  fields.Injected(&TuvletBuilder::scene_manager_);
  fields.Injected(&TuvletBuilder::transition_);
}

void TuvletBuilder::OnCreate() {
  // The callbacks capture `this`, so each subscription is kept in `subscriptions_`, which
  // `OnDestroy` resets.
  subscriptions_ += bridge_->SubscribeToTask<FBShowAvatarEditorRequest>(
      [this](auto&, const RequestId& id) { Run(HandleShowAvatarEditorRequestAsync(id)); });
  subscriptions_ += bridge_->SubscribeToTask<FBHideAvatarEditorRequest>(
      [this](auto&, const RequestId& id) { Run(HandleHideAvatarEditorRequestAsync(id)); });
  subscriptions_ += bridge_->SubscribeToTask<FBSetEditedAvatarComponentsRequest>(
      [this](auto& request, const RequestId& id) { Run(HandleSetEditedAvatarComponentsRequest(request, id)); });
  subscriptions_ += bridge_->SubscribeToTask<FBComponentTypeSelectedRequest>(
      [this](auto& request, const RequestId& id) { Run(HandleComponentTypeSelectedRequest(request, id)); });
}

void TuvletBuilder::RegisterView(TuvletBuilderView& view) {
  // A plain pointer that isn't owned, so a view has to unregister before it is destroyed.
  views_.push_back(&view);
  view.RefreshInstance(avatar_definition_);
}

void TuvletBuilder::UnregisterView(const TuvletBuilderView& view) {
  // Has to be asked before the erase, which changes what `View()` returns. With views A and B,
  // removing B brings A to the front and refreshes it; removing A leaves B in front, with nothing
  // to redraw.
  const bool was_in_front = View() == &view;
  std::erase(views_, &view);
  if (was_in_front && IsShowing()) View()->RefreshInstance(avatar_definition_);
}

void TuvletBuilder::SetTuvletInstance(TuvletInstance& instance) {
  // Goes by the avatar's own scene, since the view in front may belong to another one.
  TuvletBuilderView& view = Require(ViewIn(instance.Object().GetScene().Name()), "editor view");
  view.SetTuvletInstance(instance);
  // Replaces the kept look, where an edit from the host would be merged into it.
  avatar_definition_ = view.CurrentAvatarDefinition();
}

Task<> TuvletBuilder::ShowAsync() {
  return transition_->WhileCovered([this] { return LoadView(); });
}

Task<> TuvletBuilder::HideAsync() {
  return transition_->WhileCovered([this] { return UnloadView(); });
}

TuvletBuilderView* TuvletBuilder::ViewIn(std::string_view scene_name) const {
  for (TuvletBuilderView* view : views_) {
    if (view->Object().GetScene().Name() == scene_name) return view;
  }
  return nullptr;
}

Task<> TuvletBuilder::LoadView() {
  std::optional<SceneOperation> load = scene_manager_->TryLoadScene(config_->ViewSceneName);
  // A refused load isn't an error: the task ends normally, so the overlay can lift.
  if (!load) co_return;
  co_await load->Wait();
  // Looked up by scene, because `View()` would give the onboarding's view if that one had
  // registered later.
  if (TuvletBuilderView* view = ViewIn(config_->ViewSceneName)) view->Show();
}

Task<> TuvletBuilder::UnloadView() {
  // An earlier request may have closed it while the overlay came up.
  if (TuvletBuilderView* view = ViewIn(config_->ViewSceneName)) view->Hide();
  // Comes after `Hide`, which needs the view while its scene is still loaded. It is tried even
  // when no view was found.
  std::optional<SceneOperation> unload = scene_manager_->TryUnloadScene(config_->ViewSceneName);
  if (unload) co_await unload->Wait();
}

Task<bool> TuvletBuilder::AwaitView() {
  if (IsShowing()) co_return true;
  // A view counts from the moment it registers. An edit sent just ahead of the show request
  // therefore goes through once the scene brings its view, and one for which no view comes gets
  // false after 3 seconds.
  co_return co_await WaitUntil([this] { return IsShowing(); }).AtMost(kAwaitShowViewTimeout);
}

Task<> TuvletBuilder::HandleShowAvatarEditorRequestAsync(RequestId id) {
  ResultCode result = ResultCode::OK;
  // `ResultOf` turns a failed load into a result code. Awaiting `ShowAsync` directly would let the
  // failure skip the response below, and the host would wait in vain.
  if (!IsShowing()) result = co_await ResultOf(ShowAsync());
  bridge_->SendResponseToNative(FBShowAvatarEditorResponse{result}, id);
}

Task<> TuvletBuilder::HandleHideAvatarEditorRequestAsync(RequestId id) {
  if (IsShowing()) co_await HideAsync();
  bridge_->SendResponseToNative(FBHideAvatarEditorResponse{}, id);
}

Task<> TuvletBuilder::HandleSetEditedAvatarComponentsRequest(FBSetEditedAvatarComponentsRequest request, RequestId id) {
  const bool showing = co_await AwaitView();
  // Without a view the edit is dropped: the kept look stays as it was, and the host is told
  // `Error`.
  if (showing) {
    const AvatarDefinition changes = AvatarDefinition::FromFBAvatarComponents(request.AvatarComponents);
    // `allow_erase` lets a component without a model take a part off: with `hat_frog` and
    // `glasses_round` kept, a hat without a model leaves only the glasses.
    avatar_definition_ = AvatarDefinition::Merge(avatar_definition_, changes, /*allow_erase=*/true);
    View()->RefreshInstance(avatar_definition_);
  }
  bridge_->SendResponseToNative(FBSetEditedAvatarComponentsResponse{showing ? ResultCode::OK : ResultCode::Error}, id);
}

Task<> TuvletBuilder::HandleComponentTypeSelectedRequest(FBComponentTypeSelectedRequest request, RequestId id) {
  const bool showing = co_await AwaitView();
  // `View()` is read after the wait, as it is null until a view has registered. The type goes over
  // by name, because `TuvletBuilderMapping` is keyed by strings.
  if (showing) View()->SetComponentTypeSelected(EnumName(request.ComponentType));
  // Hosts expect `OK` even when there was nothing to frame.
  bridge_->SendResponseToNative(FBComponentTypeSelectedResponse{}, id);
}

namespace {

class TuvletBuilderInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletBuilderInstaller>& fields) {
    fields.Required("tuvletBuilderConfig", &TuvletBuilderInstaller::config_);
  }

 private:
  void InstallBindings(Container& container) override {
    // The container gets the address of this installer's own member, so the installer has to
    // outlive whatever uses the config.
    container.Bind<TuvletBuilderConfig>().FromInstance(&config_);
    // Eager, because the builder subscribes in `OnCreate`: made on first use, it would miss the
    // requests sent before that.
    container.Bind<TuvletBuilder>().Eager();
    container.Bind<TuvletBuilderCommands>().WithInterfaces().Eager();
  }

  TuvletBuilderConfig config_;
};

/// In each scene that has an editor view.
class TuvletBuilderViewInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletBuilderViewInstaller>& fields) {
    fields.Required("tuvletBuilderView", &TuvletBuilderViewInstaller::view_);
    fields.Required("gestureToPan", &TuvletBuilderViewInstaller::pan_);
    fields.Required("gestureToZoom", &TuvletBuilderViewInstaller::zoom_);
    fields.Required("gestureToRotate", &TuvletBuilderViewInstaller::rotate_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Binds components that the scene already holds instead of making new ones. Of the four, only
    // the view is eager.
    container.Bind<TuvletBuilderView>().FromInstance(view_).Eager();
    container.Bind<GestureToPan>().FromInstance(pan_);
    container.Bind<GestureToZoom>().FromInstance(zoom_);
    container.Bind<GestureToRotate>().FromInstance(rotate_);
  }

  Handle<TuvletBuilderView> view_;
  Handle<GestureToPan> pan_;
  Handle<GestureToZoom> zoom_;
  Handle<GestureToRotate> rotate_;
};

}  // namespace

void RegisterTuvletBuilder(Engine& engine) {
  // `TuvletBuilder` isn't listed, since the installer's binding is what creates it.
  engine.Register<TuvletBuilderInstaller, TuvletBuilderViewInstaller, TuvletBuilderView, TuvletBuilderMapping>();
}

void ComponentTypeMapping::Describe(Fields<ComponentTypeMapping>& fields) {
  fields.Required("ComponentType", &ComponentTypeMapping::ComponentType);
  fields.Authored("AnimTrigger", &ComponentTypeMapping::AnimTrigger);
  fields.Authored("AssociatedCamera", &ComponentTypeMapping::AssociatedCamera);
}

void TuvletBuilderMapping::Describe(Fields<TuvletBuilderMapping>& fields) {
  fields.Required("componentTypeMapping", &TuvletBuilderMapping::mappings_);
}

void TuvletBuilderMapping::OnLoaded(const Node& json) {
  for (const ComponentTypeMapping& mapping : mappings_) {
    // `Find` returns the first entry of a type, so a repeat finds an address other than its own:
    // with `Hair` at positions 0 and 2, the check at 2 gets entry 0 and fails. The loop has to go
    // by reference for this to work.
    if (Find(mapping.ComponentType) != &mapping)
      json["componentTypeMapping"].Fail(mapping.ComponentType + " is listed twice");
  }
}

std::string TuvletBuilderMapping::GetAnimationTrigger(std::string_view component_type) const {
  const ComponentTypeMapping* mapping = Find(component_type);
  // An unlisted type gives the same empty string as a listed one without a trigger, so callers
  // can't tell them apart.
  return mapping ? mapping->AnimTrigger : "";
}

std::string TuvletBuilderMapping::GetAssociatedCamera(std::string_view component_type) const {
  const ComponentTypeMapping* mapping = Find(component_type);
  return mapping ? mapping->AssociatedCamera : "";
}

const ComponentTypeMapping* TuvletBuilderMapping::Find(std::string_view component_type) const {
  // An exact, case-sensitive match. The pointer leads into `mappings_` and holds only as long as
  // that vector isn't changed.
  const auto found = std::ranges::find(mappings_, component_type, &ComponentTypeMapping::ComponentType);
  return found == mappings_.end() ? nullptr : &*found;
}

}  // namespace tandemere::client
