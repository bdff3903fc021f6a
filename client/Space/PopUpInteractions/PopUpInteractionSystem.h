#pragma once

#include <vector>

#include "client/Space/PopUpInteractions/PopUpInteractable.h"

namespace tandemere::client {

class PlayerInstanceManager;
namespace onboarding::v1 {
class OnboardingSystem;
}
namespace onboarding::v2 {
class OnboardingSystem;
}

/// Chooses the one target whose pop-up the host shows: the one that was tapped, or else the nearest to the local
/// user's avatar. It can be injected in a map with one character for each player.
class PopUpInteractionSystem final : public Component {
 public:
  static void Describe(Fields<PopUpInteractionSystem>& fields);

  /// For the targets themselves. A selected target stays selected until it is no longer valid.
  void Register(PopUpInteractable& target) { targets_.emplace_back(&target); }
  void Deregister(PopUpInteractable& target);

  /// Selects a tapped target, which then stays selected wherever the user walks, until `ManualDeselect` or until its
  /// object is deactivated.
  void ManualSelect(PopUpInteractable& target);
  void ManualDeselect();
  bool IsCurrentPopUpManuallySelected() const { return manually_selected_ && selected_; }

  void Select(PopUpInteractable& target);
  void Deselect();

  /// Whether someone standing there counts as being at the target.
  static bool IsPositionWithinScore(const PopUpInteractable& target, Vec3 position);
  /// From 0, for far away, to 1.
  static float CalculateScore(const PopUpInteractable& target, Vec3 position);
  static float CalculateScoreDistanceFromEdge(const PopUpInteractable& target, Vec3 position);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }
  void OnFrame() override;
  void SelectNearest(Vec3 position);
  /// Nothing new is selected while an onboarding screen shows.
  void HandleShowOnboarding(bool showing) { tapping_disabled_ = showing; }

  PlayerInstanceManager* players_ = nullptr;
  onboarding::v1::OnboardingSystem* onboarding_v1_ = nullptr;
  onboarding::v2::OnboardingSystem* onboarding_v2_ = nullptr;
  /// In the order they registered.
  std::vector<Handle<PopUpInteractable>> targets_;
  Handle<PopUpInteractable> selected_;
  bool manually_selected_ = false;
  bool tapping_disabled_ = false;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
