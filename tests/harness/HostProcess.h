#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/core/Node.h"
#include "tests/harness/ChildProcess.h"
#include "tests/support/TestFiles.h"

namespace tandemere::testing_support {

/// One envelope that the client sent.
struct Envelope {
  client::MessagePayload Kind;
  std::string Id;
  /// The stored fields, as FlatBuffers prints them: `Json["payload"]["result"]`.
  core::Node Json;
  std::vector<uint8_t> Bytes;

  template <client::MessageModel Model>
  Model As() const {
    Model model;
    model.FromFlatBuffer(client::MessageEnvelope(Bytes).Payload());
    return model;
  }
};

/// The real client in a `tandemere-host` process of its own, with a data folder of its own.
///
///     HostProcess host({.Service = service.Address()});
///     host.Handshake();
///     EXPECT_EQ(host.Ask<FBJoinSpaceResponse>(join).Result, JoinSpaceResult::OK);
///
/// Each wait takes the oldest matching envelope that no earlier wait took, whenever it came. A wait that runs out
/// throws with the client's log, which fails the test.
class HostProcess {
 public:
  /// Generous, because machines that run tests are often busy; a passing test never waits it out.
  static constexpr double kPatienceSeconds = 60;

  struct Options {
    /// HOST:PORT of the realtime service.
    std::string Service;
    bool Render = false;
    std::string Size = "540x960";
    /// Empty for a new folder that goes with this object.
    std::string DataFolder;
    Environment Variables;
  };

  HostProcess() : HostProcess(Options()) {}
  explicit HostProcess(const Options& options);
  /// Prints the client's log when the test has failed.
  ~HostProcess();

  /// Queues one line of the host's script language, such as "key W down" or "console session.where".
  void Command(const std::string& line);
  /// Waits until every earlier command has run and the client has handled what they sent.
  void Sync();

  void SendBytes(std::span<const uint8_t> envelope);

  /// Sends a message under `id`, or under a new id, and returns the id.
  template <client::MessageModel Model>
  std::string Send(const Model& model, std::string id = {}) {
    return SendTable(Model::kPayload, client::TableWriter::FillFrom(model), std::move(id));
  }

  /// Sends a request and waits for its answer. Throws when that is an error response.
  template <client::MessageModel Response, client::MessageModel Request>
  Response Ask(const Request& request) {
    return AwaitAnswer(Send(request), Response::kPayload).template As<Response>();
  }

  /// Sends the two configuration requests: a `PreDev` build, and an application without custom authentication.
  void Handshake();

  Envelope Await(client::MessagePayload kind, const std::function<bool(const Envelope&)>& accept = nullptr);
  /// Waits for the envelope that carries `id`. Throws when it is of another kind.
  Envelope AwaitAnswer(const std::string& id, client::MessagePayload kind);

  template <client::MessageModel Model>
  Model Await(const std::function<bool(const Model&)>& accept = nullptr) {
    const auto matches = [&accept](const Envelope& envelope) { return !accept || accept(envelope.As<Model>()); };
    return Await(Model::kPayload, matches).template As<Model>();
  }

  /// Every envelope of a kind that has come and that no wait has taken. `Sync` first to check for absence.
  std::vector<Envelope> Untaken(client::MessagePayload kind);

  /// Waits for a line of the log that contains `text`, after the line that the previous call found, and returns it.
  std::string AwaitLog(const std::string& text);
  /// Everything that the client has written to standard error.
  std::string Log() const { return process_.Errors().Text(); }

  /// Saves the screen as a PNG file in the data folder and returns its path. Needs `Render`.
  std::string Screenshot(const std::string& name);
  const std::string& DataFolder() const { return data_folder_; }

  /// Ends the script and returns the exit status.
  int Finish();
  /// For signals.
  ChildProcess& Process() { return process_; }

 private:
  std::string SendTable(client::MessagePayload kind, const client::TableWriter::Fill& payload, std::string id);
  /// Reads one more line of output into `untaken_`; false when none comes in time.
  bool Receive(std::chrono::steady_clock::time_point deadline);
  Envelope Take(const std::string& description, const std::function<bool(const Envelope&)>& accept);
  [[noreturn]] void Fail(const std::string& problem) const;

  TemporaryFolder own_folder_;
  std::string data_folder_;
  ChildProcess process_;
  std::vector<Envelope> untaken_;
  size_t next_output_line_ = 0;
  size_t next_log_line_ = 0;
};

}  // namespace tandemere::testing_support
