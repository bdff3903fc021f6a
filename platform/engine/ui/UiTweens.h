/*
 * Builds tweens that animate the look and the layout of UI components. A group's alpha is tweened
 * as a plain field, while the others read through a getter and write through the component's
 * setter.
 */
#pragma once

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"

// Tweens of UI components. Each has that component as its target.
namespace tandemere::engine::tween {

inline ValueTween<float> Fade(UiGroup& group, float alpha, float seconds) {
  return Field(group, group.Alpha, alpha, seconds);
}

// The getter and the bound setter refer to the graphic without owning it, as in the tweens below,
// so it must outlive their use.
inline ValueTween<float> Fade(UiGraphic& graphic, float alpha, float seconds) {
  const auto get = [&graphic] { return graphic.GetColor().A; };
  return Value<float>(graphic, get, std::bind_front(&UiGraphic::SetAlpha, &graphic), alpha, seconds);
}

// The color includes alpha, so this and a Fade of the same graphic would both write it.
inline ValueTween<Color> Tint(UiGraphic& graphic, Color color, float seconds) {
  const auto get = [&graphic] { return graphic.GetColor(); };
  return Value<Color>(graphic, get, std::bind_front(&UiGraphic::SetColor, &graphic), color, seconds);
}

inline ValueTween<Vec2> Slide(UiRect& rect, Vec2 anchored_position, float seconds) {
  const auto get = [&rect] { return rect.AnchoredPosition(); };
  return Value<Vec2>(rect, get, std::bind_front(&UiRect::SetAnchoredPosition, &rect), anchored_position, seconds);
}

inline ValueTween<Vec2> Resize(UiRect& rect, Vec2 size_delta, float seconds) {
  const auto get = [&rect] { return rect.SizeDelta(); };
  return Value<Vec2>(rect, get, std::bind_front(&UiRect::SetSizeDelta, &rect), size_delta, seconds);
}

}  // namespace tandemere::engine::tween
