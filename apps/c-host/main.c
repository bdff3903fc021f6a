/* tandemere-c-host: a host app in C that shows the client in an X11 window of its own.
 *
 *   tandemere-c-host [--service HOST:PORT] [--size WxH] [--resize WxH] [--seconds S] [--capture FILE.ppm]
 *                    [--screenshot FILE.png] ENVELOPE.bin...
 *
 * It opens a window, starts the client in it, delivers the envelopes from the files in order and prints each envelope
 * that the client sends as a line of hexadecimal. The mouse's left button is a finger, and letters, digits, the space
 * bar and the arrows are keys. It runs until the window is closed. With --seconds, once the client has answered a join
 * (kind 12), it sizes the window to --resize if given and waits S more seconds; then it saves the window's pixels to
 * --capture, the client's own picture of its screen to --screenshot, and ends. */

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "tandemere.h"

/* NOLINTBEGIN(readability-identifier-naming): a C program, named as C programs are. */

enum { kJoinSpaceResponse = 12 };

typedef struct Options {
  const char* service;
  int width, height;
  int resized_width, resized_height;
  double seconds;
  const char* capture;
  const char* screenshot;
  char** envelopes;
  int envelope_count;
} Options;

static atomic_bool joined;

static uint32_t read_u32(const uint8_t* bytes) {
  return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

static uint16_t read_u16(const uint8_t* bytes) { return (uint16_t)(bytes[0] | bytes[1] << 8); }

/* The payload kind, the envelope table's first field, or 0 when the bytes don't hold one. */
static int envelope_kind(const uint8_t* bytes, int32_t length) {
  if (length < 4) return 0;
  const int64_t table = read_u32(bytes);
  if (table > length - 4) return 0;
  const int64_t vtable = table - (int32_t)read_u32(bytes + table);
  if (vtable < 0 || vtable > length - 6 || read_u16(bytes + vtable) < 6) return 0;
  const int64_t field = read_u16(bytes + vtable + 4);
  return field != 0 && table + field < length ? bytes[table + field] : 0;
}

/* May run on any of the client's threads, so each line is written whole. */
static void on_envelope(void* user_data, const uint8_t* bytes, int32_t length) {
  (void)user_data;
  static const char digits[] = "0123456789abcdef";
  char* line = malloc((size_t)length * 2 + 2);
  if (line == NULL) return;
  for (int32_t i = 0; i < length; ++i) {
    line[2 * i] = digits[bytes[i] >> 4];
    line[2 * i + 1] = digits[bytes[i] & 15];
  }
  line[2 * length] = '\n';
  line[2 * length + 1] = '\0';
  flockfile(stdout);
  fputs(line, stdout);
  fflush(stdout);
  funlockfile(stdout);
  free(line);
  if (envelope_kind(bytes, length) == kJoinSpaceResponse) atomic_store(&joined, true);
}

static bool deliver_file(const char* path) {
  FILE* file = fopen(path, "rb");
  long length = -1;
  if (file != NULL && fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  uint8_t* bytes = length >= 0 && length <= TANDEMERE_MAX_ENVELOPE_BYTES ? malloc((size_t)length + 1) : NULL;
  const bool read =
      bytes != NULL && fseek(file, 0, SEEK_SET) == 0 && fread(bytes, 1, (size_t)length, file) == (size_t)length;
  if (file != NULL) fclose(file);
  const bool queued = read && tandemere_receive(bytes, (int32_t)length);
  if (!read) fprintf(stderr, "tandemere-c-host: can't read an envelope from %s\n", path);
  if (read && !queued) fprintf(stderr, "tandemere-c-host: %s was refused: %s\n", path, tandemere_last_error());
  free(bytes);
  return queued;
}

/* How far a channel's mask lies from the lowest bit. */
static int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

/* Xlib gives a window's pixels top row first, as a PPM stores them. */
static bool save_window(Display* display, Window window, const char* path) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  XImage* image =
      XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height, AllPlanes, ZPixmap);
  FILE* file = image ? fopen(path, "wb") : NULL;
  if (file != NULL) {
    fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {(unsigned char)((pixel & image->red_mask) >> shift_of(image->red_mask)),
                                      (unsigned char)((pixel & image->green_mask) >> shift_of(image->green_mask)),
                                      (unsigned char)((pixel & image->blue_mask) >> shift_of(image->blue_mask))};
        fwrite(rgb, 1, 3, file);
      }
    }
    fclose(file);
  }
  if (image != NULL) XDestroyImage(image);
  if (file == NULL) fprintf(stderr, "tandemere-c-host: can't save the window to %s\n", path);
  return file != NULL;
}

static const char* key_name(KeySym symbol) {
  static char letter[2];
  if (symbol >= XK_a && symbol <= XK_z) {
    letter[0] = (char)('A' + (symbol - XK_a));
    return letter;
  }
  static const char* const digits[] = {"Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
                                       "Digit5", "Digit6", "Digit7", "Digit8", "Digit9"};
  if (symbol >= XK_0 && symbol <= XK_9) return digits[symbol - XK_0];
  switch (symbol) {
    case XK_space: return "Space";
    case XK_Left: return "LeftArrow";
    case XK_Right: return "RightArrow";
    case XK_Up: return "UpArrow";
    case XK_Down: return "DownArrow";
    default: return NULL;
  }
}

/* Hands the user's mouse and keys to the client. Returns false once the window is closed. */
static bool pump_events(Display* display, Window window, Atom close, TandemereClient* client) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case ButtonPress:
      case ButtonRelease:
        if (event.xbutton.button != Button1) break;
        tandemere_touch(client, 0, event.type == ButtonPress ? TANDEMERE_TOUCH_DOWN : TANDEMERE_TOUCH_UP,
                        (float)event.xbutton.x, (float)(attributes.height - event.xbutton.y));
        break;
      case MotionNotify:
        tandemere_touch(client, 0, TANDEMERE_TOUCH_MOVE, (float)event.xmotion.x,
                        (float)(attributes.height - event.xmotion.y));
        break;
      case KeyPress:
      case KeyRelease: {
        const char* name = key_name(XLookupKeysym(&event.xkey, 0));
        if (name != NULL) tandemere_key(client, name, event.type == KeyPress);
        break;
      }
      case ClientMessage:
        if ((Atom)event.xclient.data.l[0] == close) return false;
        break;
    }
  }
  return true;
}

static double now_seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void sleep_until(double moment) {
  const double left = moment - now_seconds();
  if (left <= 0) return;
  const struct timespec pause = {(time_t)left, (long)((left - (double)(time_t)left) * 1e9)};
  nanosleep(&pause, NULL);
}

static int run(const Options* options) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "tandemere-c-host: can't open the display\n");
    return EXIT_FAILURE;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, (unsigned)options->width,
                                            (unsigned)options->height, 0, 0, 0);
  XStoreName(display, window, "Tandemere");
  XSelectInput(
      display, window,
      StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask | KeyReleaseMask);
  Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &close, 1);
  XMapWindow(display, window);
  for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;) {
  }

  const TandemereOptions settings = {
      .service = options->service,
      .width = options->width,
      .height = options->height,
      .display = TANDEMERE_DISPLAY_NATIVE_WINDOW,
      .send = on_envelope,
      .native_window = (void*)(uintptr_t)window, /* NOLINT(performance-no-int-to-ptr): how an X11 id travels */
      .native_display = display,
  };
  TandemereClient* client = tandemere_create(&settings);
  if (client == NULL) {
    fprintf(stderr, "tandemere-c-host: the client did not start: %s\n", tandemere_last_error());
    XCloseDisplay(display);
    return EXIT_FAILURE;
  }

  int status = EXIT_SUCCESS;
  for (int i = 0; i < options->envelope_count; ++i) {
    if (!deliver_file(options->envelopes[i])) status = EXIT_FAILURE;
  }
  double end = 0;
  for (double start = now_seconds(); status == EXIT_SUCCESS; start = now_seconds()) {
    if (!pump_events(display, window, close, client) || !tandemere_frame(client)) break;
    if (end == 0 && options->seconds >= 0 && atomic_load(&joined)) {
      end = start + options->seconds;
      if (options->resized_width > 0) {
        XResizeWindow(display, window, (unsigned)options->resized_width, (unsigned)options->resized_height);
      }
    }
    if (end != 0 && start >= end) {
      XSync(display, False);
      if (options->capture && !save_window(display, window, options->capture)) status = EXIT_FAILURE;
      if (options->screenshot && !tandemere_screenshot(client, options->screenshot)) {
        fprintf(stderr, "tandemere-c-host: no screenshot: %s\n", tandemere_last_error());
        status = EXIT_FAILURE;
      }
      break;
    }
    const int rate = tandemere_frame_rate(client);
    sleep_until(start + 1.0 / (rate > 0 ? rate : 60));
  }

  tandemere_destroy(client);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return status;
}

static bool parse_size(const char* text, int* width, int* height) {
  return text != NULL && sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

int main(int argc, char** argv) {
  Options options = {.width = 360, .height = 640, .seconds = -1};
  int i = 1;
  for (; i < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
    const char* option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : NULL;
    bool fits = value != NULL;
    if (strcmp(option, "--service") == 0) {
      options.service = value;
    } else if (strcmp(option, "--size") == 0) {
      fits = parse_size(value, &options.width, &options.height);
    } else if (strcmp(option, "--resize") == 0) {
      fits = parse_size(value, &options.resized_width, &options.resized_height);
    } else if (strcmp(option, "--seconds") == 0) {
      fits = fits && sscanf(value, "%lf", &options.seconds) == 1 && options.seconds >= 0;
    } else if (strcmp(option, "--capture") == 0) {
      options.capture = value;
    } else if (strcmp(option, "--screenshot") == 0) {
      options.screenshot = value;
    } else {
      fits = false;
    }
    if (!fits) {
      fprintf(stderr,
              "tandemere-c-host: %s is unknown or lacks a fitting value\n"
              "usage: tandemere-c-host [--service HOST:PORT] [--size WxH] [--resize WxH] [--seconds S]\n"
              "                        [--capture FILE.ppm] [--screenshot FILE.png] ENVELOPE.bin...\n",
              option);
      return EXIT_FAILURE;
    }
  }
  options.envelopes = argv + i;
  options.envelope_count = argc - i;
  return run(&options);
}

/* NOLINTEND(readability-identifier-naming) */
