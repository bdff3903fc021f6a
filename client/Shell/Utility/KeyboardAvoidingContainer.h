#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Canvas;
class UiRect;
struct Screen;
}  // namespace tandemere::engine

namespace tandemere::client {

/// Lifts its rectangle while the on-screen keyboard would cover it. It owns the rectangle's anchored position.
class KeyboardAvoidingContainer final : public Component {
 public:
  static void Describe(Fields<KeyboardAvoidingContainer>& fields);

  /// In pixels, as the host has described the screen.
  float GetKeyboardSize() const;
  /// In pixels from the screen's top left, with y growing downwards.
  Rect GetScreenRect(const UiRect& rect_transform, const Canvas& canvas) const;

 private:
  void OnCreate() override;
  void OnLate() override;

  /// By default the one that draws it.
  Handle<Canvas> canvas_;
  Handle<UiRect> rect_transform_;
  Screen* screen_ = nullptr;
};

}  // namespace tandemere::client
