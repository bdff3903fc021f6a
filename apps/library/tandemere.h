/* The Tandemere client as a library: create it, run its frames, and exchange envelopes with it.
 *
 * A process has one client at a time. Call everything on the thread that created it, except tandemere_receive,
 * tandemere_last_error and tandemere_version, which any thread may call: a call from another thread is refused and
 * changes nothing. No function throws: a failure is reported by the result, its reason by tandemere_last_error, and it
 * is also logged to standard error. Texts are UTF-8 and are copied. See docs/host-integration.md. */
#ifndef TANDEMERE_H
#define TANDEMERE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* NOLINTBEGIN(readability-identifier-naming): a C interface, named as C interfaces are. */

#define TANDEMERE_API __attribute__((visibility("default")))

/* The version of this header. The library's own may be newer: tandemere_version gives it. */
#define TANDEMERE_VERSION_MAJOR 1
#define TANDEMERE_VERSION_MINOR 0
#define TANDEMERE_VERSION_PATCH 0
#define TANDEMERE_VERSION_STRING "1.0.0"

typedef struct TandemereClient TandemereClient;

/* Takes one complete envelope, valid for the length of the call. It runs on whichever thread sends: usually the
 * client's own, but a forwarded log line may come from any. It may call tandemere_receive and tandemere_last_error, and
 * nothing else here. */
typedef void (*TandemereSendCallback)(void* user_data, const uint8_t* bytes, int32_t length);

typedef enum TandemereDisplay {
  TANDEMERE_DISPLAY_NONE,      /* Draws nothing and plays nothing. */
  TANDEMERE_DISPLAY_OFFSCREEN, /* Draws for tandemere_screenshot only, and plays nothing. */
  TANDEMERE_DISPLAY_WINDOW,    /* Opens a window of its own, and plays sound. */
  /* Draws into the host's native_window and follows its size, and plays sound. Input comes only through tandemere_touch
   * and tandemere_key. */
  TANDEMERE_DISPLAY_NATIVE_WINDOW
} TandemereDisplay;

typedef enum TandemereTouchAction {
  TANDEMERE_TOUCH_DOWN,
  TANDEMERE_TOUCH_MOVE,
  TANDEMERE_TOUCH_UP,
  TANDEMERE_TOUCH_CANCEL
} TandemereTouchAction;

/* Any text may be null, for its default, and so may the native window's fields unless the display needs them. Start
 * from a zeroed struct (`TandemereOptions options = {0};`): zero is every field's default.
 *
 * The struct's layout belongs to the ABI: its fields keep their order and size for as long as the soname's major
 * version stays, and a change to it comes with a new major version. */
typedef struct TandemereOptions {
  const char* content_folder;     /* The baked content; by default "content" beside the library's folder. */
  const char* data_folder;        /* For preferences and reports; by default nothing is kept. */
  const char* service;            /* HOST:PORT of the realtime service; by default the one on this machine. */
  const char* service_public_key; /* 64 hexadecimal digits. Custom authentication needs it. */
  int32_t width;                  /* In pixels; in a native window, its own size takes over. */
  int32_t height;
  int32_t display; /* A TandemereDisplay. */
  TandemereSendCallback send;
  void* user_data;
  /* For TANDEMERE_DISPLAY_NATIVE_WINDOW, the host's window, which must outlive the client: an ANativeWindow* on a
   * phone; with X11, the window's id as `(void*)(uintptr_t)window`. */
  void* native_window;
  /* With X11, the window's Display*, which the client then uses on its thread; null for the one that $DISPLAY names.
   * Null on a phone. */
  void* native_display;
} TandemereOptions;

/* The library's version, such as "1.0.0". Any thread may call it, with or without a client. */
TANDEMERE_API const char* tandemere_version(void);

/* Starts the client, which then waits for the host's handshake. The send callback may run during this call. Returns
 * null on failure, with the reason in tandemere_last_error. */
TANDEMERE_API TandemereClient* tandemere_create(const TandemereOptions* options);

/* Shuts the client down, and drops the envelopes that still wait for a frame. The send callback may run during this
 * call, and never after it. Null is ignored. */
TANDEMERE_API void tandemere_destroy(TandemereClient* client);

/* Runs one frame. Returns false once the client wants to be destroyed, and when the call is refused (then
 * tandemere_last_error is not empty). A frame that goes wrong inside is logged, and the client goes on. */
TANDEMERE_API bool tandemere_frame(TandemereClient* client);

/* How many frames a second the client would like to run; 0 when the call is refused. */
TANDEMERE_API int32_t tandemere_frame_rate(TandemereClient* client);

/* The most bytes that one envelope may hold. */
#define TANDEMERE_MAX_ENVELOPE_BYTES (64 * 1024 * 1024)

/* Queues a copy of one envelope for the next frame, from any thread. It waits while another thread's frame is handling
 * envelopes. Returns false, and drops the envelope, when its root can't be read, when it is longer than
 * TANDEMERE_MAX_ENVELOPE_BYTES, and while no client exists: from the end of tandemere_destroy, which also drops every
 * envelope still queued, to the start of the next tandemere_create. So nothing meant for one client reaches the next,
 * and the host gets no answer to an envelope that was dropped. */
TANDEMERE_API bool tandemere_receive(const uint8_t* bytes, int32_t length);

TANDEMERE_API bool tandemere_resize(TandemereClient* client, int32_t width, int32_t height);

/* Gives the screen's density, how many pixels notches and system bars cover on each side, and the height of the
 * on-screen keyboard (0 while it is hidden). Call it whenever one of them changes. */
TANDEMERE_API bool tandemere_describe_screen(TandemereClient* client, float dpi, int32_t left, int32_t bottom,
                                             int32_t right, int32_t top, int32_t keyboard_height);

/* Tells the client that the app has left, or come back to, the foreground. */
TANDEMERE_API bool tandemere_pause(TandemereClient* client, bool paused);

/* `action` is a TandemereTouchAction; the position is in pixels from the bottom left. */
TANDEMERE_API bool tandemere_touch(TandemereClient* client, int32_t finger, int32_t action, float x, float y);

/* Keys go by name: "W", "Digit1", "Space", "LeftArrow". Returns false for an unknown one. */
TANDEMERE_API bool tandemere_key(TandemereClient* client, const char* name, bool down);

/* Runs a line of the developer console. Returns false when there is no such command or its arguments don't fit. */
TANDEMERE_API bool tandemere_console(TandemereClient* client, const char* line);

/* Saves the screen as a PNG file. Fails without a display. */
TANDEMERE_API bool tandemere_screenshot(TandemereClient* client, const char* path);

/* Why the calling thread's last call of this header failed, in English, or "" when it succeeded. Every other function
 * clears it as it starts. The text belongs to the library and stays valid until the thread's next call. */
TANDEMERE_API const char* tandemere_last_error(void);

/* NOLINTEND(readability-identifier-naming) */

#ifdef __cplusplus
}
#endif

#endif /* TANDEMERE_H */
