#pragma once

#include <string>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::client {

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
