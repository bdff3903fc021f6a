/*
 * Finds an element's rectangle on first use and registers the element with it at creation.
 */
#include "platform/engine/ui/UiElement.h"

namespace tandemere::engine {

UiRect& UiElement::GetRect() const {
  if (!rect_) rect_ = &UiRect::Of(Object());
  return *rect_;
}

void UiElement::OnCreate() {
  GetRect().elements_.emplace_back(this);
  OnAttached();
}

}  // namespace tandemere::engine
