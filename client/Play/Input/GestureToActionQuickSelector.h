#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::engine {
class ClientPhysics;
}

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

}  // namespace tandemere::client
