#pragma once

#include <cstdint>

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
