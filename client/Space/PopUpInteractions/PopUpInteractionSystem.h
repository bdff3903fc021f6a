#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

class PopUpInteractionSystem;

enum class PopUpInteractionScoringMethod : int32_t { DistanceFromEdge };
TD_ENUM_NAMES(PopUpInteractionScoringMethod, DistanceFromEdge)

/// Something in the space for which the host has a pop-up. It can be selected once it has registered.
class PopUpInteractable : public Component {
 public:
  static void Describe(Fields<PopUpInteractable>& fields);

  /// Whether walking up to it selects it, as a tap does.
  bool AutoTriggerOnApproach() const { return auto_trigger_on_approach_; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  PopUpInteractionScoringMethod ScoringMethod() const { return scoring_method_; }

  /// Repeating either of these does nothing.
  void Register();
  void Deregister();

  virtual void SendShowMessage() = 0;
  virtual void SendHideMessage() = 0;
  /// Whether its pop-up is on offer to the local user at present.
  virtual bool IsValid() const = 0;

 protected:
  void OnDestroy() override { Deregister(); }

 private:
  bool auto_trigger_on_approach_ = true;
  float radius_ = 1;
  PopUpInteractionScoringMethod scoring_method_ = PopUpInteractionScoringMethod::DistanceFromEdge;
  Handle<PopUpInteractionSystem> system_;
  bool registered_ = false;
};

/// On a collider's object, it lets a tap on that collider stand for a target elsewhere.
class PopUpInteractableReference final : public Component {
 public:
  static void Describe(Fields<PopUpInteractableReference>& fields) {
    fields.Required("popUpInteractable", &PopUpInteractableReference::PopUpInteractable);
  }

  Handle<client::PopUpInteractable> PopUpInteractable;
};

}  // namespace tandemere::client

// Both kinds of target are pooled, so each remembers whose pop-up it showed: by the time that is hidden, the target may
// stand for somebody else.
namespace tandemere::client {

class KestryBridgeSystem;
class LocalUserDataManager;
class PlayerInstance;

/// Offers the profile of the player instance on its object, unless that is the local user's.
class PlayerInstancePopUpInteractable final : public PopUpInteractable {
 public:
  static void Describe(Fields<PlayerInstancePopUpInteractable>& fields);

  void SendShowMessage() override;
  void SendHideMessage() override;
  bool IsValid() const override;

 private:
  void OnCreate() override;

  KestryBridgeSystem* bridge_ = nullptr;
  const PlayerInstance* player_instance_ = nullptr;
  std::string shown_account_id_;
};

/// Offers the view for joining a party to a local user who is in none.
class PartyCirclePopUpInteractable final : public PopUpInteractable {
 public:
  static void Describe(Fields<PartyCirclePopUpInteractable>& fields);

  void SetPartyID(std::string party_id) { party_id_ = std::move(party_id); }

  void SendShowMessage() override;
  void SendHideMessage() override;
  bool IsValid() const override;

 private:
  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  std::string party_id_;
  std::string shown_party_id_;
};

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
