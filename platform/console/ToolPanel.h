#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/UiElement.h"
#include "platform/engine/ui/UiEventSystem.h"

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

namespace tandemere::console {

/// Shows a text and graphs that another component feeds. Fingers pass through it.
class ReadoutPanel final : public ToolPanel {
 public:
  /// Adds a value to the graph with that caption, which shows the latest values from 0 up to at least `full_scale`.
  void Plot(std::string_view caption, float value, float full_scale);

  /// Latin letters only.
  std::string Text;

 private:
  struct Graph {
    std::string Caption;
    float FullScale = 0;
    std::vector<float> Values;
  };

  void Compose() override;

  std::vector<Graph> graphs_;
};

}  // namespace tandemere::console

namespace tandemere::console {

/// Shows the frame rate, a graph of the latest frames' times, the memory in use and the renderer's work, for as long as
/// its object is active. Fingers pass through it.
class StatisticsOverlay final : public ToolPanel {
 public:
  /// The listener that sound is heard through, which the overlay names.
  engine::Handle<engine::Component> AudioListener;

 private:
  void Compose() override;

  std::vector<float> frame_milliseconds_;
  double memory_read_at_ = -1;
  double resident_megabytes_ = 0;
};

}  // namespace tandemere::console
