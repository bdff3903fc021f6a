#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::engine {
class ClientPhysics;
}  // namespace tandemere::engine

namespace tandemere::client {

class ActionLibrary;
class ActionSelector;
class AnalyticsSystem;
class CamRig;
class LocalUserActionController;
class SpaceCustomizationRoomController;
class TouchGestureProcessor;

/// The emote wheel: it opens under a finger that rests on the user's own avatar, and plays the action on which that
/// finger lifts. The animator on its object shows it by the parameter "Visible". It ignores fingers while the room is
/// being edited.
class GestureToActionQuickSelector final : public Component {
 public:
  static void Describe(Fields<GestureToActionQuickSelector>& fields);

  bool IsShowingActions() const { return showing_actions_; }
  /// Whether this gesture began on the user's avatar, and stayed there for as long as it had to so far.
  bool TouchingLocalPlayer() const { return touching_local_player_; }

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGestureStarted(Vec2 position, float magnitude);
  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);
  void HandleGestureEnded();
  void HandleActionSelected(const std::string& action_id);
  void HandleActionDeselected() { Start(DeselectNextFrame()); }
  Task<> DeselectNextFrame();

  bool IsTouchingLocalPlayer(Vec2 pixel) const;
  /// Greys out the buttons of the others.
  bool AreActionsAvailable();
  void SetShowing(bool showing);
  void AnalyticEventSelectorClosed(const std::string& action_id);

  Handle<TouchGestureProcessor> processor_;
  LayerMask player_layers_;
  std::vector<Handle<ActionSelector>> action_selectors_;
  /// On an overlay canvas.
  Handle<SceneObject> selector_root_;
  /// In seconds.
  float hold_time_ = 1;

  AnalyticsSystem* analytics_ = nullptr;
  CamRig* cam_rig_ = nullptr;
  ClientPhysics* physics_ = nullptr;
  LocalUserActionController* action_controller_ = nullptr;
  ActionLibrary* action_library_ = nullptr;
  SpaceCustomizationRoomController* room_ = nullptr;

  bool touching_local_player_ = false;
  bool showing_actions_ = false;
  float touch_time_ = 0;
  bool times_up_ = false;
  /// Empty while the finger is on no button.
  std::string selected_action_id_;
  Subscriptions subscriptions_;
};

/// A button of the emote wheel. Its authored events must call "Select" when a finger slides onto it, and "Deselect"
/// when that leaves or lifts.
class ActionSelector final : public Component, public EventTarget {
 public:
  static void Describe(Fields<ActionSelector>& fields) {
    fields.Required("actionID", &ActionSelector::ActionID);
    fields.Required("button", &ActionSelector::button_);
  }

  void Select() { OnSelected.Raise(ActionID); }
  void Deselect() { OnDeselected.Raise(); }
  void SetInteractable(bool interactable) { button_->SetInteractable(interactable); }

  /// The trigger of an emote or a dance.
  std::string ActionID;
  Signal<const std::string&> OnSelected;
  Signal<> OnDeselected;

 private:
  void ListMethods(Methods& methods) override {
    methods.Add("Select", this, &ActionSelector::Select);
    methods.Add("Deselect", this, &ActionSelector::Deselect);
  }

  Handle<UiButton> button_;
};

}  // namespace tandemere::client
