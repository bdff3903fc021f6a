/*
 * Starts the desktop client from the command line and runs it frame by frame until the engine
 * wants to quit or a signal arrives. Each turn of the loop in Run tends the standby service, runs
 * a frame, lets the host react to it and sleeps out the rest of the frame's time. Exceptions end
 * up in main, which prints them and reports failure.
 */
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "apps/desktop/MinimalHost.h"
#include "apps/desktop/Options.h"
#include "client/Boot/Client.h"
#include "platform/core/Files.h"
#include "platform/realtime/service/RealtimeService.h"

namespace tandemere::desktop {
namespace {

using std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;

/// Set by Ctrl-C and the like, so that the client still says goodbye to the service.
volatile std::sig_atomic_t interrupted = 0;

/// Runs the service on the default port whenever nobody else does. So the first of several desktops serves them all,
/// and another takes over when that one closes.
class StandbyService {
 public:
  // Called every frame, but it tries at most once a second, counted from the end of the last
  // attempt. Once started, the service is kept until this object goes.
  void Update() {
    if (service_ || steady_clock::now() < next_attempt_) return;
    service_ = realtime::ServiceThread::TryStart({});
    next_attempt_ = steady_clock::now() + std::chrono::seconds(1);
  }

 private:
  std::unique_ptr<realtime::ServiceThread> service_;
  steady_clock::time_point next_attempt_;
};

// An empty XDG_DATA_HOME counts as unset. With HOME=/home/me the result is
// /home/me/.local/share/tandemere; without HOME it lies under the working directory.
std::string DataFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home) return core::JoinPath(data_home, "tandemere");
  const char* home = std::getenv("HOME");
  return core::JoinPath(home ? home : ".", ".local/share/tandemere");
}

void Run(const Options& options) {
  const engine::EngineSettings settings{.DataFolder = DataFolder(),
                                        .Title = "Tandemere",
                                        .Display = engine::DisplayMode::Window,
                                        .Sound = engine::SoundMode::Device,
                                        .Platform = engine::RuntimePlatform::Desktop,
                                        .Arguments = options.Arguments};
  // Declared before the client and so destroyed after it, which leaves a service run here up while
  // the client shuts down.
  StandbyService service;
  MinimalHost host(core::JoinPath(settings.DataFolder, "Photos"));
  client::Client client(settings, host);
  engine::Engine& engine = client.GetEngine();
  // The handler merely sets a flag, as little else is allowed in one; the loop sees it before its
  // next frame.
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
  while (!engine.QuitRequested && !interrupted) {
    const steady_clock::time_point start = steady_clock::now();
    if (options.UsesDefaultService) service.Update();
    engine.RunFrame();
    host.Update(engine);
    const int frame_rate = engine.TargetFrameRate > 0 ? engine.TargetFrameRate : kDefaultFrameRate;
    // Counted from the frame's start, so work shortens the sleep: at 60 frames a second, 5 ms of
    // work leaves about 11.7 ms. A late frame doesn't sleep, and the next one isn't hurried to
    // catch up.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / frame_rate));
  }
}

}  // namespace
}  // namespace tandemere::desktop

int main(int argc, char** argv) {
  using namespace tandemere::desktop;
  try {
    const Options options = ReadOptions({argv + 1, argv + argc});
    if (options.Help.empty()) {
      Run(options);
    } else {
      std::puts(options.Help.c_str());
    }
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tandemere: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
