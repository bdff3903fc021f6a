#pragma once

#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// The surface that the engine draws on, as the window or the host describes it. Lengths are in pixels.
struct Screen final : Module {
  explicit Screen(Engine& engine) : Width(engine.Settings().Width), Height(engine.Settings().Height) {}

  int Width;
  int Height;
  float Dpi = 160;
  /// What notches and system bars cover on the left, at the bottom, on the right and at the top.
  Vec4 UnsafeMargins{0};
  /// How much of the bottom the on-screen keyboard covers; 0 while it is hidden.
  float KeyboardHeight = 0;

  Vec2 Size() const { return {Width, Height}; }
  bool IsKeyboardVisible() const { return KeyboardHeight > 0; }
  /// The part that nothing covers, measured from the bottom left.
  Rect SafeArea() const {
    return Rect::FromCorners({UnsafeMargins.x, UnsafeMargins.y}, Size() - Vec2(UnsafeMargins.z, UnsafeMargins.w));
  }
};

}  // namespace tandemere::engine
