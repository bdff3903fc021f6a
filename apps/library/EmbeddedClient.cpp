/*
 * Puts a C interface around the client, for hosts that take its envelopes through a callback.
 * tandemere_create turns the options into engine settings and builds the process's one
 * TandemereClient, whose members take and release the process-wide state. Calls on a client are
 * checked by OnItsThread, which admits only the creating thread; tandemere_receive takes no client
 * and has no such check. A failed call gives false, null or 0 where it has a result, and the
 * reason is kept in the calling thread's `last_error`.
 */
#include "apps/library/EmbeddedClient.h"

#include <atomic>
#include <cmath>
#include <thread>

#include "client/Boot/Client.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/console/Console.h"
#include "platform/core/Log.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/realtime/protocol/Sealing.h"
#include "platform/realtime/transport/Transport.h"

using namespace tandemere;

namespace {

constexpr int kDefaultFrameRate = 60;
// Hosts see the macro in the C header; the build stops if it drifts from the client's own limit.
static_assert(TANDEMERE_MAX_ENVELOPE_BYTES == client::KestryBridgeSystem::kMaxEnvelopeBytes);

/// A host without Java.
class CallbackCommunicator final : public client::HostCommunicator {
 public:
  CallbackCommunicator(TandemereSendCallback send, void* user_data) : send_(send), user_data_(user_data) {
    if (send == nullptr) throw core::ArgumentError("The options need a send callback.");
  }

  void Send(std::span<const uint8_t> envelope) override {
    send_(user_data_, envelope.data(), static_cast<int32_t>(envelope.size()));
  }

 private:
  TandemereSendCallback send_;
  void* user_data_;
};

/// The right to be the process's one client: two would share the inbound queue and the log system.
class SoleClient {
 public:
  SoleClient() {
    // The exchange tests and takes in one step, so of two threads creating at once only one gets
    // past. The other throws out of its constructor, so its destructor never runs and can't clear
    // the winner's flag.
    if (taken_.exchange(true)) throw core::InvalidOperationError("The process already has a client.");
  }
  ~SoleClient() { taken_ = false; }
  SoleClient(const SoleClient&) = delete;

  /// From the start of its creation to the end of its destruction.
  static bool Exists() { return taken_; }

 private:
  static inline std::atomic<bool> taken_ = false;
};

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

void RequireScreenSize(int32_t width, int32_t height) {
  // Checking the smaller side against 1 and the larger against the limit of an engine image covers
  // both sides.
  if (std::min(width, height) < 1 || std::max(width, height) > engine::Image::kMaxSide) {
    throw core::OutOfRangeError(core::Format("The screen cannot be {0} by {1} pixels.", width, height));
  }
}

// The host passes a plain integer, so one outside the four cases is possible; it throws instead of
// being cast.
engine::DisplayMode DisplayModeOf(int32_t display) {
  switch (display) {
    case TANDEMERE_DISPLAY_NONE: return engine::DisplayMode::None;
    case TANDEMERE_DISPLAY_OFFSCREEN: return engine::DisplayMode::Offscreen;
    case TANDEMERE_DISPLAY_WINDOW: return engine::DisplayMode::Window;
    case TANDEMERE_DISPLAY_NATIVE_WINDOW: return engine::DisplayMode::NativeWindow;
    default: throw core::OutOfRangeError(core::Format("There is no display {0}.", display));
  }
}

engine::TouchAction TouchActionOf(int32_t action) {
  switch (action) {
    case TANDEMERE_TOUCH_DOWN: return engine::TouchAction::Down;
    case TANDEMERE_TOUCH_MOVE: return engine::TouchAction::Move;
    case TANDEMERE_TOUCH_UP: return engine::TouchAction::Up;
    case TANDEMERE_TOUCH_CANCEL: return engine::TouchAction::Cancel;
    default: throw core::OutOfRangeError(core::Format("There is no touch action {0}.", action));
  }
}

// Only the two window displays get a sound device; offscreen and undrawn clients are silent.
engine::EngineSettings SettingsOf(const TandemereOptions& options) {
  RequireScreenSize(options.width, options.height);
  engine::EngineSettings settings{
      .ContentFolder = TextOrEmpty(options.content_folder),
      .DataFolder = TextOrEmpty(options.data_folder),
      .Title = "Tandemere",
      .Width = options.width,
      .Height = options.height,
      .Display = DisplayModeOf(options.display),
      .NativeWindow = options.native_window,
      .NativeDisplay = options.native_display,
      .Sound = options.display == TANDEMERE_DISPLAY_WINDOW || options.display == TANDEMERE_DISPLAY_NATIVE_WINDOW
                   ? engine::SoundMode::Device
                   : engine::SoundMode::None,
      .Platform = engine::RuntimePlatform::Hosted,
  };
  // Adds an option as two arguments, as on a command line: "-service", then "example.org:1". One
  // that the host left null or empty adds nothing.
  const auto pass = [&settings](const char* option, const std::string& value) {
    if (!value.empty()) settings.Arguments.insert(settings.Arguments.end(), {option, value});
  };
  // Refused here rather than found out by the first join, which would only report that it could not connect.
  const std::string service = TextOrEmpty(options.service);
  if (!service.empty() && !realtime::Address::Parse(service)) {
    throw core::ArgumentError(core::Format("The service must be HOST:PORT, not \"{0}\".", service));
  }
  pass("-service", service);
  // Sealing to it is the test of a key; a wrong one would otherwise show only when a join authenticates.
  const std::string key = TextOrEmpty(options.service_public_key);
  if (!key.empty() && !realtime::Seal({}, {}, key)) {
    throw core::ArgumentError("The service's public key must be 64 hexadecimal digits.");
  }
  pass("-service-key", key);
  return settings;
}

/// Opens the process's inbound queue to a client for its lifetime. Once it has gone, what it left queued is dropped,
/// and envelopes are refused until the next client.
class Inbox {
 public:
  Inbox() { client::KestryBridgeSystem::StartReceiving(); }
  ~Inbox() { client::KestryBridgeSystem::StopReceiving(); }
  Inbox(const Inbox&) = delete;
};

}  // namespace

// The order of the members matters. Sole comes first, so a second client is refused before it
// touches the queue, and it is released last. Envelopes opens the queue before Client is built and
// closes it after Client has gone. Host precedes Client, which is given a reference to it. If
// building Client throws, the members before it are undone, and a later attempt can succeed.
struct TandemereClient {
  SoleClient Sole;
  Inbox Envelopes;
  std::unique_ptr<client::HostCommunicator> Host;
  client::Client Client;
  /// The only thread that may call it.
  std::thread::id Owner = std::this_thread::get_id();

  TandemereClient(const TandemereOptions& options, std::unique_ptr<client::HostCommunicator> host)
      : Host(std::move(host)), Client(SettingsOf(options), *Host) {}
};

// Throws on failure, unlike tandemere_create. The caller owns the result and hands it to
// tandemere_destroy.
TandemereClient* library::CreateClient(const TandemereOptions& options,
                                       std::unique_ptr<client::HostCommunicator> host) {
  return new TandemereClient(options, std::move(host));
}

namespace {

/// The reason for each thread's last failure.
thread_local std::string last_error;

/// The client, as long as the calling thread is the one that may call it.
TandemereClient& OnItsThread(TandemereClient* client) {
  if (client == nullptr) throw core::ArgumentError("The call needs a client.");
  if (client->Owner != std::this_thread::get_id()) {
    throw core::InvalidOperationError("Only the thread that created the client may call it.");
  }
  return *client;
}

/// Runs `action` on a client's engine and answers whether it ended without throwing.
template <class Action>
bool WithEngine(TandemereClient* client, const Action& action) {
  return library::Attempt([&] { action(OnItsThread(client).Client.GetEngine()); });
}

}  // namespace

void library::ClearLastError() { last_error.clear(); }

// `failure` must hold an exception: rethrowing it is how its type and message are reached. What
// doesn't derive from std::exception has no message to read, so it gets a fixed text.
void library::Fail(const std::exception_ptr& failure) {
  core::Log::Exception(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    last_error = error.what();
  } catch (...) {
    last_error = "Unknown exception";
  }
}

TandemereClient* tandemere_create(const TandemereOptions* options) {
  TandemereClient* client = nullptr;
  library::Attempt([&] {
    if (options == nullptr) throw core::ArgumentError("The client needs options.");
    // The communicator is made before CreateClient is entered, so a missing send callback is
    // refused without taking the process's one place.
    client = library::CreateClient(*options, std::make_unique<CallbackCommunicator>(options->send, options->user_data));
  });
  return client;
}

// Null is nothing to destroy rather than a failure, so it returns before OnItsThread, which would
// throw. On a wrong thread that does throw, and the client stays alive.
void tandemere_destroy(TandemereClient* client) {
  if (client == nullptr) {
    library::ClearLastError();
    return;
  }
  library::Attempt([client] { delete &OnItsThread(client); });
}

bool tandemere_frame(TandemereClient* client) {
  // The empty action only checks the client and the thread. The frame runs outside it, because a
  // failed frame must not make this return false: that means a refused call or an engine asked to
  // quit.
  if (!WithEngine(client, [](engine::Engine&) {})) return false;
  // A frame that fails is logged, and the client goes on.
  core::Guarded([client] { client->Client.GetEngine().RunFrame(); });
  return !client->Client.GetEngine().QuitRequested;
}

int32_t tandemere_frame_rate(TandemereClient* client) {
  int32_t rate = 0;
  WithEngine(client, [&rate](engine::Engine& engine) {
    // A target of 0 or less becomes 60, so a successful call gives a rate that the host can divide
    // by, and 0 marks a failed one.
    rate = engine.TargetFrameRate > 0 ? engine.TargetFrameRate : kDefaultFrameRate;
  });
  return rate;
}

bool tandemere_receive(const uint8_t* bytes, int32_t length) {
  library::ClearLastError();
  std::optional<std::string> failure = SoleClient::Exists()
                                           ? client::KestryBridgeSystem::ReceiveFlatBufferBytes(bytes, length)
                                           : "No client is running to receive the envelope";
  // Set directly and not through Fail, so a refused envelope isn't logged here.
  if (failure) last_error = std::move(*failure);
  return !failure;
}

bool tandemere_resize(TandemereClient* client, int32_t width, int32_t height) {
  return WithEngine(client, [=](engine::Engine& engine) {
    // Checked before either side is set, so a refused size leaves the screen as it was.
    RequireScreenSize(width, height);
    engine.Get<engine::Screen>().Width = width;
    engine.Get<engine::Screen>().Height = height;
  });
}

bool tandemere_describe_screen(TandemereClient* client, float dpi, int32_t left, int32_t bottom, int32_t right,
                               int32_t top, int32_t keyboard_height) {
  return WithEngine(client, [=](engine::Engine& engine) {
    // Written as !(dpi > 0) so that NaN is refused too. The smallest of the five lengths speaks
    // for all of them.
    if (!(dpi > 0) || std::min({left, bottom, right, top, keyboard_height}) < 0) {
      throw core::OutOfRangeError("The screen's density must be above 0, and its margins cannot be negative.");
    }
    auto& screen = engine.Get<engine::Screen>();
    screen.Dpi = dpi;
    screen.UnsafeMargins = engine::Vec4(left, bottom, right, top);
    screen.KeyboardHeight = static_cast<float>(keyboard_height);
  });
}

bool tandemere_pause(TandemereClient* client, bool paused) {
  return WithEngine(client, [=](engine::Engine& engine) { engine.SetPaused(paused); });
}

bool tandemere_touch(TandemereClient* client, int32_t finger, int32_t action, float x, float y) {
  return WithEngine(client, [=](engine::Engine& engine) {
    // Refuses NaN and infinity only; a finite position off the screen goes through. An unknown
    // action throws before InjectTouch is entered.
    if (!std::isfinite(x) || !std::isfinite(y)) throw core::OutOfRangeError("A touch needs a finite position.");
    engine.Get<engine::InputState>().InjectTouch(finger, TouchActionOf(action), {x, y});
  });
}

bool tandemere_key(TandemereClient* client, const char* name, bool down) {
  bool known = false;
  const bool ran = WithEngine(client, [&](engine::Engine& engine) {
    const std::optional<engine::Key> key = core::ParseEnum<engine::Key>(TextOrEmpty(name));
    if (key) engine.Get<engine::InputState>().InjectKey(*key, down);
    known = key.has_value();
  });
  // An unknown key is the host's to handle, not a fault to log.
  if (ran && !known) last_error = core::Format("There is no key \"{0}\".", TextOrEmpty(name));
  return ran && known;
}

bool tandemere_console(TandemereClient* client, const char* line) {
  console::Reply reply;
  const bool ran = WithEngine(client, [&](engine::Engine& engine) {
    reply = engine.Services().Resolve<console::Console>().Execute(TextOrEmpty(line));
  });
  // The console reports a refusal in its reply, not by throwing, so the text is put in
  // `last_error` here. `ran` is tested first, because the reply is unfilled when the action threw.
  if (ran && reply.Result == console::Outcome::Refused) last_error = reply.Text;
  return ran && reply.Result != console::Outcome::Refused;
}

bool tandemere_screenshot(TandemereClient* client, const char* path) {
  return WithEngine(client, [=](engine::Engine& engine) {
    engine::RenderSystem& renderer = engine.Get<engine::RenderSystem>();
    if (!renderer.IsDrawing()) throw core::InvalidOperationError("A client without a display has no screen to save.");
    renderer.Screenshot().SavePng(TextOrEmpty(path));
  });
}

// Points into the calling thread's own string: ask on the thread whose call failed, and copy the
// text before that thread's next call, which may change it.
const char* tandemere_last_error(void) { return last_error.c_str(); }

const char* tandemere_version(void) { return TANDEMERE_VERSION_STRING; }
