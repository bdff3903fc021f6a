#pragma once

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/engine/ui/UiGroup.h"

// Tweens of UI components. Each has that component as its target.
namespace tandemere::engine::tween {

ValueTween<float> Fade(UiGroup& group, float alpha, float seconds);
ValueTween<float> Fade(UiGraphic& graphic, float alpha, float seconds);
ValueTween<Color> Tint(UiGraphic& graphic, Color color, float seconds);
ValueTween<Vec2> Slide(UiRect& rect, Vec2 anchored_position, float seconds);
ValueTween<Vec2> Resize(UiRect& rect, Vec2 size_delta, float seconds);

}  // namespace tandemere::engine::tween
