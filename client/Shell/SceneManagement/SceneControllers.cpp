/*
 * Ties cameras, canvases and pointer input to the active scene. The controllers subscribe to
 * changes of the active scene and then apply the current one themselves, so they start out right
 * without waiting for a change.
 */
#include "client/Shell/SceneManagement/SceneControllers.h"

#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

template <class View>
void SceneViewController<View>::OnCreate() {
  root_ = &Object().template Require<View>();
  for (View* view : Object().template GetAllInChildren<View>(Search::IncludeInactive)) {
    if (view != root_.Get()) states_.push_back({view, view->IsEnabled()});
  }
  active_scene_ = scenes_->ActiveChanged.Subscribe(this, &SceneViewController::LoadStates);
  LoadStates(scenes_->Active());
}

template <class View>
void SceneViewController<View>::OnLate() {
  for (State& state : states_) {
    if (state.Target) state.Enabled = state.Target->IsEnabled();
  }
}

template <class View>
void SceneViewController<View>::LoadStates(Scene& active_scene) {
  const bool is_active = &active_scene == &Object().GetScene();
  for (const State& state : states_) {
    if (is_active && state.Target) state.Target->SetEnabled(state.Enabled);
  }
  root_->SetEnabled(is_active);
  // Staying enabled while the scene is inactive lets OnLate keep recording, so changes made to the
  // views meanwhile are restored too.
  SetEnabled(!is_active);
}

// The template's methods are defined in this file, so another view type needs its own line here to
// link.
template class SceneViewController<Camera>;
template class SceneViewController<Canvas>;

void GraphicRaycasterController::Describe(Fields<GraphicRaycasterController>& fields) {
  fields.Injected(&GraphicRaycasterController::scenes_);
}

void GraphicRaycasterController::OnEnable() {
  active_scene_ = scenes_->ActiveChanged.Subscribe(this, &GraphicRaycasterController::CheckGraphicRaycasterEnabled);
  CheckGraphicRaycasterEnabled(scenes_->Active());
}

void GraphicRaycasterController::CheckGraphicRaycasterEnabled(Scene& active_scene) {
  const Scene& own = Object().GetScene();
  // With a negative build index the canvas takes the pointer whichever scene is active.
  Object().Require<Canvas>().TakesPointer = &own == &active_scene || own.BuildIndex() < 0;
}

}  // namespace tandemere::client
