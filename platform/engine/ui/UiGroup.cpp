/*
 * Narrows a context in place, so that a nested group or clip can tighten what is already set but
 * never loosen it.
 */
#include "platform/engine/ui/UiGroup.h"

namespace tandemere::engine {

void UiGroup::Describe(Fields<UiGroup>& fields) {
  fields.Authored("alpha", &UiGroup::Alpha);
  fields.Authored("interactable", &UiGroup::Interactable);
  fields.Authored("takesPointer", &UiGroup::TakesPointer);
}

void UiGroup::Influence(UiContext& context) const {
  // Nested fades multiply: 0.5 within 0.5 gives 0.25.
  context.Tint.A *= Clamp01(Alpha);
  context.TakesPointer = context.TakesPointer && TakesPointer;
  context.Interactable = context.Interactable && Interactable;
}

void UiClip::Influence(UiContext& context) const {
  // A turned rectangle clips by the upright box around it.
  const Bounds box = Bounds{Vec3(Area().Center(), 0), Vec3(Area().Size() / 2.0f, 0)}.Transformed(context.Shown);
  const Rect clip = Rect::FromCorners(Vec2(box.Min()), Vec2(box.Max()));
  context.Clip = context.Clip ? context.Clip->Intersection(clip) : clip;
}

}  // namespace tandemere::engine
