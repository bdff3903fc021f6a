/*
 * Opens SDL windows with an OpenGL ES context and turns SDL's events into calls on the engine's
 * InputState. Window::Open chooses between a visible SdlWindow, a window that the host made, and a
 * hidden SdlWindow that merely carries a context. PumpEvents drains SDL's queue through Forward,
 * which sorts events by type and passes keys, buttons and fingers on to the free functions above
 * it. Pointer positions become drawable pixels counted from the bottom left on the way.
 */
#include "platform/engine/render/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {
namespace {

// Reads SDL's latest error message, so it has to run before another failing SDL call replaces it.
[[noreturn]] void Fail(std::string_view action) {
  throw core::Error(fmt::format("Can't {}: {}", action, SDL_GetError()));
}

SDL_Window* OpenWindow(const std::string& title, int width, int height, bool shown) {
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  // With ALLOW_HIGHDPI the drawable can have more pixels than the window has units, which is why
  // ToScreen scales between the two.
  const Uint32 flags =
      SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
  // The caller owns the result; SdlWindow hands it to a unique_ptr that calls SDL_DestroyWindow.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) Fail("open a window");
  return window;
}

// Relies on Key numbering A to Z, and Digit1 to Digit9, without gaps, as SDL does: the scancode of
// D lies 3 past that of A and so gives Key::A + 3.
Key Following(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

/// By position, so that the steering keys stay together on every layout.
Key KeyAt(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Following(Key::A, code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Following(Key::Digit1, code - SDL_SCANCODE_1);
  switch (code) {
    // SDL places 0 after 9, outside the range from 1 to 9 handled above.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    // ForwardKey drops None, so keys without a counterpart never reach the input state.
    default: return Key::None;
  }
}

void ForwardKey(const SDL_KeyboardEvent& event, InputState& input) {
  const Key key = KeyAt(event.keysym.scancode);
  // A held key makes SDL send further key-down events marked as repeats. Skipping them leaves one
  // press and one release; repeated characters still arrive as text input.
  if (key != Key::None && !event.repeat) input.InjectKey(key, event.state == SDL_PRESSED);
}

// Numbers the buttons 0 for left, 1 for right and 2 for middle, whereas SDL counts left, middle,
// right from 1. Other buttons are ignored.
void ForwardButton(const SDL_MouseButtonEvent& event, InputState& input) {
  const bool down = event.state == SDL_PRESSED;
  if (event.button == SDL_BUTTON_LEFT) input.InjectMouseButton(0, down);
  if (event.button == SDL_BUTTON_RIGHT) input.InjectMouseButton(1, down);
  if (event.button == SDL_BUTTON_MIDDLE) input.InjectMouseButton(2, down);
}

// SDL gives finger positions as fractions of the window from its top left, so y is flipped before
// scaling. In a drawable of 800 by 600, a finger at (0.25, 0.25) lands at (200, 450).
void ForwardFinger(const SDL_TouchFingerEvent& event, TouchAction action, const Vec2& size, InputState& input) {
  input.InjectTouch(static_cast<int>(event.fingerId), action, Vec2(event.x, 1 - event.y) * size);
}

/// A window of the engine's own, or a hidden one that only carries the context.
class SdlWindow final : public Window {
 public:
  /// A hidden window needs no display.
  SdlWindow(const std::string& title, int width, int height, bool shown);

  void MakeCurrent() const override;
  void Swap() const override;
  glm::ivec2 Size() const override;
  bool PumpEvents(InputState& input) const override;

 private:
  /// Keeps the window system running.
  struct Video {
    explicit Video(bool needs_display);
    ~Video();
    // SDL counts starts and quits of a subsystem, so a copy would quit once more than was started.
    Video(const Video&) = delete;
  };

  void Forward(const SDL_Event& event, InputState& input) const;
  /// From the window's own units, which count from the top, to pixels from the bottom left.
  Vec2 ToScreen(int x, int y) const;

  // The order of these three matters: video starts before the window and the window before its
  // context, and they're destroyed in reverse.
  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<void, void (*)(void*)> context_;
};

}  // namespace

std::unique_ptr<Window> Window::Open(const EngineSettings& settings) {
  switch (settings.Display) {
    case DisplayMode::Window: return std::make_unique<SdlWindow>(settings.Title, settings.Width, settings.Height, true);
    case DisplayMode::NativeWindow: return OpenHostWindow(settings.NativeWindow, settings.NativeDisplay);
    // The size of 1 by 1 is a token one, as nobody sees this window.
    default: return std::make_unique<SdlWindow>(settings.Title, 1, 1, false);
  }
}

SdlWindow::Video::Video(bool needs_display) {
  // The environment still has the last word on the driver.
  if (!needs_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // The engine is a guest in its host's process, and tells mouse from finger itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Otherwise SDL would add mouse events of its own to touches, and Forward would hand over the
  // same press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // With two windows side by side, the press that turns to the other one is already meant for its controls.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Reset even when the start failed, so that a window opened later in this process isn't steered
  // to the offscreen driver by this hint.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (status != 0) Fail("start the window system");
  // The offscreen driver can also come from the environment. A shown window then still works for
  // drawing, so this warns instead of throwing.
  const bool is_unseen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  if (needs_display && is_unseen) core::Log::Warning("There is no display, so the window can't be seen.");
}

SdlWindow::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool shown)
    : video_(shown),
      window_(OpenWindow(title, width, height, shown), SDL_DestroyWindow),
      context_(SDL_GL_CreateContext(window_.get()), SDL_GL_DeleteContext) {
  // When this throws, the members built so far are destroyed, which closes the window and quits
  // the video subsystem.
  if (!context_) Fail("make an OpenGL ES 3.0 context");
}

void SdlWindow::MakeCurrent() const {
  if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) Fail("use the OpenGL ES context");
}

void SdlWindow::Swap() const { SDL_GL_SwapWindow(window_.get()); }

// Asks SDL anew on each call, so a resize or a move to a screen of another density shows at once.
glm::ivec2 SdlWindow::Size() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
  return size;
}

bool SdlWindow::PumpEvents(InputState& input) const {
  bool closing = false;
  // Goes on to the end of the queue even after a quit event, so input that arrived with it isn't
  // lost.
  for (SDL_Event event; SDL_PollEvent(&event);) {
    closing |= event.type == SDL_QUIT;
    Forward(event, input);
  }
  return closing;
}

void SdlWindow::Forward(const SDL_Event& event, InputState& input) const {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: ForwardKey(event.key, input); break;
    case SDL_TEXTINPUT: input.InjectText(event.text.text); break;
    case SDL_MOUSEMOTION: input.InjectMouseMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Moves the pointer first, so the press counts at its own position even if no motion event
      // came before it.
      input.InjectMouseMove(ToScreen(event.button.x, event.button.y));
      ForwardButton(event.button, input);
      break;
    case SDL_MOUSEWHEEL: input.InjectMouseWheel(event.wheel.preciseY); break;
    case SDL_FINGERDOWN: ForwardFinger(event.tfinger, TouchAction::Down, Size(), input); break;
    case SDL_FINGERMOTION: ForwardFinger(event.tfinger, TouchAction::Move, Size(), input); break;
    case SDL_FINGERUP: ForwardFinger(event.tfinger, TouchAction::Up, Size(), input); break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus don't arrive here, and keys would
      // seem held for ever.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.InjectReleaseAll();
      break;
  }
}

Vec2 SdlWindow::ToScreen(int x, int y) const {
  // Starts at 1 because it is divided by below, should SDL leave it unwritten.
  glm::ivec2 units(1);
  SDL_GetWindowSize(window_.get(), &units.x, &units.y);
  // In a window of 800 by 600 units with 1600 by 1200 pixels, the point (200, 150) becomes (200,
  // 450) from the bottom, then (0.25, 0.75) as a fraction, and (400, 900) in pixels.
  return Vec2(x, units.y - y) / Vec2(units) * Vec2(Size());
}

}  // namespace tandemere::engine
