#pragma once

#include <memory>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

class InputState;
struct EngineSettings;

/// Where the engine draws: a window with an OpenGL ES 3.0 context, or such a context alone. Main thread only.
class Window {
 public:
  /// What `settings.Display` asks for: a window of the engine's own, the host's window, or (off screen) a context
  /// alone, which needs no display. Throws when there is no such context to be had.
  static std::unique_ptr<Window> Open(const EngineSettings& settings);

  virtual ~Window() = default;

  virtual void MakeCurrent() const = 0;
  /// Shows the back buffer.
  virtual void Swap() const = 0;
  /// In pixels.
  virtual glm::ivec2 Size() const = 0;

  /// Hands what the user has done to `input`, and answers whether they asked to close the window.
  virtual bool PumpEvents(InputState& input) const = 0;
};

/// Draws into a window that the host made and keeps: an X11 window's id, with the `Display*` that it belongs to (null
/// for the one that $DISPLAY names), or an `ANativeWindow*` with no display. The host hands input over itself, so the
/// window has no events to pump; its size is read each frame. Throws when no OpenGL ES 3.0 surface can be made on it.
std::unique_ptr<Window> OpenHostWindow(void* native_window, void* native_display);

}  // namespace tandemere::engine
