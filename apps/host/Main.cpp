/*
 * Runs the client from the command line, with a script on standard input and the client's
 * envelopes on standard output. Main parses the options, Run builds the receiver and the client,
 * and RunFrames alternates a step of the script with a frame until either side is over. Envelopes
 * come back through Receiver::OnEnvelope, which prints them and may answer at once. Errors travel
 * as exceptions to Main, which turns them into an exit code.
 */
#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "apps/host/Script.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace tandemere::host {
namespace {

constexpr char kTokenVariable[] = "TANDEMERE_TOKEN";
constexpr char kPublicKeyVariable[] = "TANDEMERE_SERVICE_PUBLIC_KEY";

constexpr char kCommandHelp[] = R"(Commands, one a line on standard input:
  send {...}                   an envelope in FlatBuffers' JSON form
  send-hex 0c00...             an envelope as raw bytes
  await KIND [SECONDS]         until an envelope of that payload number has come out
  wait SECONDS
  console LINE                 a developer console line
  key NAME down|up
  touch ID down|move|up X Y    pixels, origin bottom left
  screenshot FILE.png
  answers off|on               answer token, experiment, permission, image and share requests; on by default

The token comes from $TANDEMERE_TOKEN, the service's public key from $TANDEMERE_SERVICE_PUBLIC_KEY.)";

struct Options {
  std::string Service;
  std::string DataFolder;
  std::string Size = "540x960";
  bool NoRender = false;
};

/// What the client's envelopes go to.
struct Receiver {
  Outbox Lines;
  StockAnswers Answers;
  /// Set when the client has sent something that breaks the schemas.
  std::atomic<bool> Failed = false;

  // Static to fit the C callback; `user_data` is the receiver that Run put in the settings. If
  // Publish throws over an envelope that breaks the schemas, no answer is sent, and Failed makes
  // Run report it once the client has gone.
  static void OnEnvelope(void* user_data, const uint8_t* bytes, int32_t length) {
    Receiver& self = *static_cast<Receiver*>(user_data);
    const std::span envelope(bytes, static_cast<size_t>(length));
    const bool handled = core::Guarded([&] {
      self.Lines.Publish(envelope);
      const std::optional<std::vector<uint8_t>> answer = self.Answers.AnswerTo(envelope);
      if (answer) tandemere_receive(answer->data(), static_cast<int32_t>(answer->size()));
    });
    if (!handled) self.Failed = true;
  }
};

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// Text that isn't a number and numbers beyond 32 bits become 0, so one check refuses them along
// with 0, negatives and a wrong count of sides. "540x960" gives {540, 960}; "540" has one side and
// throws.
std::pair<int32_t, int32_t> ParseSize(const std::string& size) {
  std::vector<int32_t> sides;
  for (const std::string_view side : core::Split(size, 'x')) {
    const int64_t pixels = core::ParseInt(side).value_or(0);
    sides.push_back(std::in_range<int32_t>(pixels) ? static_cast<int32_t>(pixels) : 0);
  }
  if (sides.size() != 2 || sides[0] <= 0 || sides[1] <= 0) {
    throw core::ArgumentError("--size needs WIDTHxHEIGHT, not \"" + size + "\".");
  }
  return {sides[0], sides[1]};
}

void RunFrames(TandemereClient& client, Receiver& receiver) {
  Script script(client, receiver.Lines, receiver.Answers);
  // `start` is taken before the script's step, so the sleep lasts only for what the command and
  // the frame left of the period: at 60 frames a second, 16.7 ms less the time they took.
  for (auto start = std::chrono::steady_clock::now(); script.Advance(); start = std::chrono::steady_clock::now()) {
    if (!tandemere_frame(&client)) return;
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / tandemere_frame_rate(&client)));
  }
}

void Run(const Options& options) {
  const auto [width, height] = ParseSize(options.Size);
  // Must outlive the client, which keeps a pointer to it. Its Outbox also moves standard output
  // aside before the client can print there.
  Receiver receiver{.Answers = StockAnswers(Variable(kTokenVariable))};
  const TandemereOptions settings{
      .data_folder = options.DataFolder.c_str(),
      .service = options.Service.c_str(),
      .service_public_key = std::getenv(kPublicKeyVariable),
      .width = width,
      .height = height,
      .display = options.NoRender ? TANDEMERE_DISPLAY_NONE : TANDEMERE_DISPLAY_OFFSCREEN,
      .send = &Receiver::OnEnvelope,
      .user_data = &receiver,
  };
  std::unique_ptr<TandemereClient, decltype(&tandemere_destroy)> client(tandemere_create(&settings),
                                                                        &tandemere_destroy);
  if (!client) throw core::InvalidOperationError("The client did not start.");
  RunFrames(*client, receiver);
  // Destroyed before the check, so that an envelope sent during shutdown counts too.
  client.reset();
  if (receiver.Failed) throw core::InvalidOperationError("The client sent a malformed envelope.");
}

int Main(int argc, char** argv) {
  CLI::App app("Drives the Tandemere client from a script and prints the envelopes that it sends.", "tandemere-host");
  app.footer(kCommandHelp);
  Options options;
  app.add_option("--service", options.Service, "The realtime service.")->type_name("HOST:PORT");
  app.add_option("--data", options.DataFolder, "Where the client keeps preferences and reports.")->type_name("DIR");
  app.add_option("--size", options.Size, "The screen in pixels.")->type_name("WIDTHxHEIGHT")->capture_default_str();
  app.add_flag("--no-render", options.NoRender, "Draw nothing.");
  try {
    app.parse(argc, argv);
    Run(options);
    return EXIT_SUCCESS;
  } catch (const CLI::ParseError& error) {
    // CLI11 throws for --help as well, and `exit` gives 0 for that; its various error codes all
    // become EXIT_FAILURE.
    return app.exit(error) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tandemere-host: %s\n", error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace tandemere::host

int main(int argc, char** argv) { return tandemere::host::Main(argc, argv); }
