#pragma once

#include <memory>
#include <string>

#include "platform/engine/math/Math.h"

struct SDL_Window;
union SDL_Event;

namespace tandemere::engine {

class InputState;

/// A window with an OpenGL ES 3.0 context, or such a context alone. Main thread only.
class Window {
 public:
  /// A hidden window needs no display. Throws when there is no such context to be had.
  Window(const std::string& title, int width, int height, bool shown);

  void MakeCurrent() const;
  /// Shows the back buffer.
  void Swap() const;
  /// In pixels.
  glm::ivec2 Size() const;

  /// Hands what the user has done to `input`, and answers whether they asked to close the window.
  bool PumpEvents(InputState& input) const;

 private:
  /// Keeps the window system running.
  struct Video {
    explicit Video(bool needs_display);
    ~Video();
    Video(const Video&) = delete;
  };

  void Forward(const SDL_Event& event, InputState& input) const;
  /// From the window's own units, which count from the top, to pixels from the bottom left.
  Vec2 ToScreen(int x, int y) const;

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> context_;
};

}  // namespace tandemere::engine
