#pragma once

#include "platform/engine/ui/UiElement.h"

namespace tandemere::engine {

/// Fades its object and everything below it, and can switch their controls off.
class UiGroup final : public UiElement {
 public:
  static void Describe(Fields<UiGroup>& fields);

  /// At 0 nothing in the group is drawn or touched.
  float Alpha = 1;
  bool Interactable = true;
  /// While this is off, fingers pass through the group.
  bool TakesPointer = true;

  void Influence(UiContext& context) const override;
};

/// Hides, and keeps fingers from, whatever of its object and its descendants lies outside its rectangle.
class UiClip : public UiElement {
 public:
  void Influence(UiContext& context) const override;
};

}  // namespace tandemere::engine
