/*
 * Ties an OpenGL ES 3.0 context to a window that belongs to the host, by way of EGL. The
 * constructor initialises a display, then Open picks a format, makes the context and surface and
 * makes them current on the calling thread. The handles start at EGL's empty values, so Close can
 * undo an Open that stopped half-way as well as a finished one. Setup failures go through Fail,
 * which turns EGL's last error into an exception.
 */
#include "platform/engine/render/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <cstdint>

#include "platform/core/Errors.h"

namespace tandemere::engine {
namespace {

// A code that isn't listed can still be told from the number that Fail prints beside the name.
const char* NameOf(EGLint error) {
  switch (error) {
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default: return "an EGL error";
  }
}

// Call it straight after the EGL call that failed: eglGetError gives the status of the thread's
// latest call and resets it, so it is read once and kept. A failed allocation reads "Can't draw
// into the host's window: EGL_BAD_ALLOC (0x3003)".
[[noreturn]] void Fail(std::string_view action) {
  const EGLint error = eglGetError();
  throw core::Error(fmt::format("Can't {}: {} ({:#x})", action, NameOf(error), error));
}

class HostWindow final : public Window {
 public:
  HostWindow(void* native_window, void* native_display) {
    if (native_window == nullptr) throw core::ArgumentError("Drawing into the host's window needs that window.");
    // With no display given, the platform's own: $DISPLAY's on X11, the screen on a phone.
    display_ = native_display ? eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, native_display, nullptr)
                              : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) Fail("reach the window system");
    // The destructor doesn't run when a constructor throws, so what Open had made by then is
    // released here.
    try {
      Open(native_window);
    } catch (...) {
      Close();
      throw;
    }
  }

  ~HostWindow() override { Close(); }
  // A copy would release the same handles a second time.
  HostWindow(const HostWindow&) = delete;

  void MakeCurrent() const override {
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) Fail("use the OpenGL ES context");
  }

  void Swap() const override { eglSwapBuffers(display_, surface_); }

  glm::ivec2 Size() const override {
    // A failed query leaves its side at zero.
    glm::ivec2 size(0);
    eglQuerySurface(display_, surface_, EGL_WIDTH, &size.x);
    eglQuerySurface(display_, surface_, EGL_HEIGHT, &size.y);
    return size;
  }

  bool PumpEvents(InputState&) const override { return false; }

 private:
  void Open(void* native_window) {
    // The sizes are minimums, so the format found may have more than 8 bits a channel.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_WINDOW_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES3_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match counts as success in EGL, so the count has to be checked too.
    if (!eglChooseConfig(display_, wanted, &config, 1, &count) || count == 0) Fail("find an OpenGL ES 3.0 format");
    // eglCreateContext makes a context for the API bound at that moment, so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) Fail("choose OpenGL ES");
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    if (context_ == EGL_NO_CONTEXT) Fail("make an OpenGL ES 3.0 context");
    // An X11 window's id travels in the pointer.
    const auto window = reinterpret_cast<EGLNativeWindowType>(native_window);  // NOLINT(performance-no-int-to-ptr)
    // Uses the context's config, because eglMakeCurrent refuses a surface and context that don't
    // match.
    surface_ = eglCreateWindowSurface(display_, config, window, nullptr);
    if (surface_ == EGL_NO_SURFACE) Fail("draw into the host's window");
    MakeCurrent();
  }

  void Close() {
    // EGL puts off destroying a surface or context while it is current, so both are let go first.
    // The display goes last, since the other calls need it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglTerminate(display_);
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
};

}  // namespace

std::unique_ptr<Window> OpenHostWindow(void* native_window, void* native_display) {
  return std::make_unique<HostWindow>(native_window, native_display);
}

}  // namespace tandemere::engine
