#pragma once

#include <memory>

#include "platform/engine/ui/Pointer.h"
#include "platform/engine/ui/UiElement.h"

struct ImGuiContext;
struct ImGuiIO;

namespace tandemere::engine {
class Texture;
}

namespace tandemere::console {

/// Base of the developer panels that are written with ImGui. A panel fills its object's rectangle on a canvas, and is
/// drawn and touched like any other UI. One that a subclass hides costs nothing.
class ToolPanel : public engine::UiElement, public engine::PressHandler, public engine::DragHandler {
 public:
  ~ToolPanel() override;

  void Draw(const engine::UiContext& context, engine::UiTarget& target) final;
  void OnPointerDown(const engine::Pointer& pointer) final;
  void OnPointerUp(const engine::Pointer&) final { pressed_ = false; }
  void OnDrag(const engine::Pointer& pointer) final;
  void OnWheel(float notches) final;

 protected:
  /// Makes this frame's ImGui calls, inside a window that covers the panel. Lengths are canvas units.
  virtual void Compose() = 0;

 private:
  void OnLate() final;
  void OnDisable() final;

  void CreateContext();
  void FeedInput(ImGuiIO& io);
  void PointAt(engine::Vec2 pixel);
  void CaptureKeyboard(bool captured);

  ImGuiContext* context_ = nullptr;
  std::shared_ptr<engine::Texture> font_texture_;
  /// From the panel's top left, with y down.
  engine::Vec2 pointer_{-1};
  bool pressed_ = false;
  float wheel_ = 0;
  bool has_keyboard_ = false;
};

}  // namespace tandemere::console
