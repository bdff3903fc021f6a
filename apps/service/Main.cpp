/*
 * Runs the realtime service from the command line, or writes a new secret key for it. Main parses
 * the arguments into Options; a path in NewKeyFile selects GenerateKey, otherwise Serve checks the
 * address and the keys, starts listening and runs until a signal sets stop_requested. Problems
 * travel as exceptions to Main, which prints them and turns them into the exit code.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/UdpNetwork.h"

namespace tandemere::realtime {
namespace {

constexpr char kTokenKeyVariable[] = "TANDEMERE_TOKEN_KEY";
constexpr char kSecretKeyVariable[] = "TANDEMERE_SERVICE_SECRET_KEY";

// Set by the signal handler and passed to Run. It is a global because a handler can't capture
// anything, and atomic because it may interrupt any thread.
std::atomic<bool> stop_requested = false;

struct Options {
  // Kept as text, so the default must be something that Address::Parse reads back in Serve.
  std::string Listen = Address().ToString();
  ConnectionLimits Connections;
  std::vector<std::string> AppsRequiringToken;
  std::string TokenKeyFile;
  std::string SecretKeyFile;
  std::string NewKeyFile;
};

// Binds each option to a field by reference, so `options` must stay alive until parsing is done.
// `capture_default_str` copies the field's present value into the help text, so defaults have to
// be set before this runs.
void Declare(CLI::App& app, Options& options) {
  app.add_option("--listen", options.Listen,
                 "The UDP address to listen on. 0.0.0.0 is every interface; port 0 picks one.")
      ->type_name("HOST:PORT")
      ->capture_default_str();
  app.add_option("--max-connections", options.Connections.Total, "How many clients may be connected at once.")
      ->check(CLI::Range(size_t{1}, ConnectionLimits::kMost))
      ->capture_default_str();
  app.add_option("--max-connections-per-address", options.Connections.PerAddress,
                 "How many of them may share an IP address.")
      ->check(CLI::Range(size_t{1}, ConnectionLimits::kMost))
      ->capture_default_str();
  app.add_option("--require-token", options.AppsRequiringToken,
                 "An app that admits nobody without a valid token. May be repeated; needs both keys.")
      ->type_name("APP_ID");
  app.add_option("--token-key-file", options.TokenKeyFile,
                 fmt::format("The key that checks tokens: a PEM public key (RS256, ES256) or a shared secret (HS256).\n"
                             "Without this option it is read from ${}.",
                             kTokenKeyVariable))
      ->type_name("FILE");
  app.add_option("--secret-key-file", options.SecretKeyFile,
                 fmt::format("The service's secret key, which opens the sealed tokens that clients send.\n"
                             "Without this option it is read from ${}.",
                             kSecretKeyVariable))
      ->type_name("FILE");
  app.add_option("--generate-key", options.NewKeyFile,
                 "Write a new secret key to a new file, print the public key for the clients, and exit.")
      ->type_name("FILE");
}

/// Keys never come from the command line, which other users of the machine can read. Empty when there is none.
std::string ReadKey(const std::string& file, const char* variable) {
  const char* from_environment = std::getenv(variable);
  // A file wins over the environment. An unset variable gives null, which must not reach the
  // string.
  std::string key = !file.empty() ? core::ReadFile(file) : from_environment ? from_environment : "";
  // Removes line ends that editors add: in "abc\r\n" the last other character is at 2, so erasing
  // starts at 3. With no such character, npos + 1 wraps to 0 and the whole text goes.
  key.erase(key.find_last_not_of("\r\n") + 1);
  // A named file without a key is an error, while an empty variable counts as no key.
  if (key.empty() && !file.empty()) throw core::ArgumentError(fmt::format("{} is empty.", file));
  return key;
}

std::optional<AuthenticationKeys> ReadKeys(const Options& options) {
  const std::string token_key = ReadKey(options.TokenKeyFile, kTokenKeyVariable);
  const std::string secret_key = ReadKey(options.SecretKeyFile, kSecretKeyVariable);
  // Nothing asks for authentication, so the service runs without it. An app that requires a token
  // but has no keys falls through to the error below.
  if (token_key.empty() && secret_key.empty() && options.AppsRequiringToken.empty()) return std::nullopt;
  if (token_key.empty() || secret_key.empty()) {
    throw core::ArgumentError("Authentication needs both the token key and the service's secret key; see --help.");
  }
  const std::optional<ServiceKey> sealing_key = ServiceKey::FromSecretText(secret_key);
  if (!sealing_key) throw core::ArgumentError("The service's secret key must be 64 hexadecimal digits.");
  return AuthenticationKeys{token_key, *sealing_key};
}

void GenerateKey(const std::string& path) {
  const ServiceKey key = ServiceKey::Generate();
  const std::string text = key.SecretText() + "\n";
  // Private from its first moment, and never in place of a key that may be in use.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (file < 0) throw core::FileError(fmt::format("Cannot create {}: {}", path, std::strerror(errno)));
  // A short write counts as a failure too, since part of a key is useless.
  const bool written = write(file, text.data(), text.size()) == std::ssize(text);
  // `close` stands first so that it runs even when the write failed.
  if (close(file) != 0 || !written) throw core::FileError(fmt::format("Cannot write {}.", path));
  // Printed once the secret is in its file, so clients aren't given a public key whose other half
  // was lost.
  fmt::print("{}\n", key.PublicText());
}

void Serve(const Options& options) {
  const std::optional<Address> address = Address::Parse(options.Listen);
  if (!address) throw core::ArgumentError(fmt::format("--listen needs HOST:PORT, not \"{}\".", options.Listen));
  ServiceConfig config{.Listen = *address,
                       .Connections = options.Connections,
                       .Keys = ReadKeys(options),
                       .AppsRequiringToken = {options.AppsRequiringToken.begin(), options.AppsRequiringToken.end()}};

  // Declared before the service, and so destroyed after it.
  UdpNetwork network;
  const std::unique_ptr<RealtimeService> service = RealtimeService::TryListen(network, std::move(config));
  // The message uses the option's text, as `config` has been moved from.
  if (!service) throw core::InvalidOperationError(fmt::format("Cannot listen on {}.", options.Listen));

  // Installed before the line below is printed, so whoever waits for that line can already stop
  // the service with a signal.
  for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, [](int) { stop_requested = true; });
  // Asks the service for its address, because with port 0 the real port is known only now.
  fmt::print("Listening on {}\n", service->ListeningOn().ToString());
  // Output to a pipe is buffered, and Run doesn't return until the stop, so a reader would
  // otherwise wait for this line.
  std::fflush(stdout);
  service->Run(stop_requested);
}

int Main(int argc, char** argv) {
  CLI::App app("Tandemere's realtime service: seats clients in rooms and orders their input.", "tandemere-service");
  Options options;
  Declare(app, options);
  try {
    app.parse(argc, argv);
    if (options.NewKeyFile.empty()) {
      Serve(options);
    } else {
      GenerateKey(options.NewKeyFile);
    }
    return EXIT_SUCCESS;
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help this way as well; `exit` prints the help and returns 0 for it. This
    // handler must precede the next, which would catch ParseError too.
    return app.exit(error);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tandemere-service: {}\n", error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace tandemere::realtime

int main(int argc, char** argv) { return tandemere::realtime::Main(argc, argv); }
