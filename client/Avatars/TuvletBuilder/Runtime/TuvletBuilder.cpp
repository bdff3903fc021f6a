/*
 * Answers the host's four editor requests by loading or unloading the view's scene behind the
 * transition overlay and by changing the look that it keeps. `OnCreate` subscribes to the
 * requests, and each one starts a coroutine that sends its response, under the request's id, as
 * its last step. The look outlives the view: edits are merged into it first and then shown, and a
 * view that registers later is given the result.
 */
#include "client/Avatars/TuvletBuilder/Runtime/TuvletBuilder.h"

#include "client/Avatars/TuvletBuilder/Runtime/TuvletBuilderView.h"
#include "client/KestryBridge/Runtime/KestryBridgeSystem.h"
#include "client/Shell/SceneManagement/Runtime/SceneManager.h"
#include "client/Shell/SceneManagement/Runtime/TransitionCanvasController.h"

namespace tandemere::client {

void TuvletBuilder::Describe(Fields<TuvletBuilder>& fields) {
  fields.Injected(&TuvletBuilder::bridge_);
  fields.Injected(&TuvletBuilder::config_);
  fields.Injected(&TuvletBuilder::scene_manager_);
  fields.Injected(&TuvletBuilder::transition_);
}

void TuvletBuilder::OnCreate() {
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
  view_ = &view;
  view.RefreshInstance(avatar_definition_);
}

void TuvletBuilder::UnregisterView(const TuvletBuilderView& view) {
  // A view that has already been replaced may unregister late. The comparison keeps it from
  // clearing its successor.
  if (view_.Get() == &view) view_.Reset();
}

void TuvletBuilder::SetTuvletInstance(TuvletInstance& instance) {
  // The view takes the avatar first, so that the look read back from it on the next line is this
  // avatar's.
  view_->SetTuvletInstance(instance);
  avatar_definition_ = view_->CurrentAvatarDefinition();
}

Task<> TuvletBuilder::ShowAsync() {
  return transition_->WhileCovered([this] { return LoadView(); });
}

Task<> TuvletBuilder::HideAsync() {
  return transition_->WhileCovered([this] { return UnloadView(); });
}

Task<> TuvletBuilder::LoadView() {
  std::optional<SceneOperation> load = scene_manager_->TryLoadScene(config_->ViewSceneName);
  // Without an operation there is nothing to wait for, and the task ends normally instead of
  // throwing.
  if (!load) co_return;
  co_await load->Wait();
  view_->Show();
}

Task<> TuvletBuilder::UnloadView() {
  // An earlier request may have closed it while the overlay came up.
  if (view_) view_->Hide();
  std::optional<SceneOperation> unload = scene_manager_->TryUnloadScene(config_->ViewSceneName);
  if (unload) co_await unload->Wait();
}

Task<bool> TuvletBuilder::AwaitView() {
  // Skips the wait, so requests are handled without delay while the editor is open.
  if (IsShowing()) co_return true;
  co_return co_await WaitUntil([this] { return IsShowing(); }).AtMost(kAwaitShowViewTimeout);
}

Task<> TuvletBuilder::HandleShowAvatarEditorRequestAsync(RequestId id) {
  // A repeated request finds the view there and is answered without covering the screen again.
  if (!IsShowing()) co_await ShowAsync();
  bridge_->SendResponseToNative(FBShowAvatarEditorResponse{}, id);
}

Task<> TuvletBuilder::HandleHideAvatarEditorRequestAsync(RequestId id) {
  if (IsShowing()) co_await HideAsync();
  bridge_->SendResponseToNative(FBHideAvatarEditorResponse{}, id);
}

// Both parameters are taken by value, because the coroutine may suspend in `AwaitView` and outlast
// the references that the subscriber was given.
Task<> TuvletBuilder::HandleSetEditedAvatarComponentsRequest(FBSetEditedAvatarComponentsRequest request, RequestId id) {
  const bool showing = co_await AwaitView();
  if (showing) {
    const AvatarDefinition changes = AvatarDefinition::FromFBAvatarComponents(request.AvatarComponents);
    // The request changes only the parts it names: with `hat_frog` kept, an edit for
    // `glasses_round` leaves both on.
    avatar_definition_ = AvatarDefinition::Merge(avatar_definition_, changes, /*allow_erase=*/true);
    view_->RefreshInstance(avatar_definition_);
  }
  bridge_->SendResponseToNative(FBSetEditedAvatarComponentsResponse{showing ? ResultCode::OK : ResultCode::Error}, id);
}

Task<> TuvletBuilder::HandleComponentTypeSelectedRequest(FBComponentTypeSelectedRequest request, RequestId id) {
  const bool showing = co_await AwaitView();
  if (showing) view_->SetComponentTypeSelected(EnumName(request.ComponentType));
  // Hosts expect `OK` even when there was nothing to frame.
  bridge_->SendResponseToNative(FBComponentTypeSelectedResponse{}, id);
}

}  // namespace tandemere::client
