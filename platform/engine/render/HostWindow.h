#pragma once

#include <memory>

#include "platform/engine/render/Window.h"

namespace tandemere::engine {

/// Draws into a window that the host made and keeps: an X11 window's id, with the `Display*` that it belongs to (null
/// for the one that $DISPLAY names), or an `ANativeWindow*` with no display. The host hands input over itself, so the
/// window has no events to pump; its size is read each frame. Throws when no OpenGL ES 3.0 surface can be made on it.
std::unique_ptr<Window> OpenHostWindow(void* native_window, void* native_display);

}  // namespace tandemere::engine
