/*
 * Drives the client by lines of text: commands go to the child's input, and each line of its
 * output is parsed into an envelope and appended to `untaken_`. Both kinds of wait rest on Take,
 * which searches that list from the oldest and then reads more lines until its deadline. The log
 * is a separate stream with its own cursor. A wait that fails throws with the whole log in its
 * message.
 */
#include "tests/harness/HostProcess.h"

#include <gtest/gtest.h>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Guid.h"
#include "platform/core/Text.h"

namespace tandemere::testing_support {
namespace {

using client::MessagePayload;

// Default options give `--data FOLDER --size 540x960 --no-render`.
std::vector<std::string> ArgumentsOf(const HostProcess::Options& options, const std::string& data_folder) {
  std::vector<std::string> arguments{"--data", data_folder, "--size", options.Size};
  if (!options.Service.empty()) arguments.insert(arguments.end(), {"--service", options.Service});
  if (!options.Render) arguments.push_back("--no-render");
  return arguments;
}

// Receive passes every line of standard output through here, so the host may print nothing there
// but JSON objects with `kind`, `envelope` and `hex`. Envelope::As decodes from the bytes in
// `hex`, not from the printed fields.
Envelope ParseLine(const std::string& line) {
  const core::Node root = core::Node::Parse(line, "the host's output");
  const core::Node json = root["envelope"];
  return {.Kind = static_cast<MessagePayload>(root["kind"].As<uint8_t>()),
          .Id = json["associated_request_id"]["uuidString"].AsText(),
          .Json = json,
          .Bytes = core::FromHex(root["hex"].AsText()).value()};
}

}  // namespace

// The members' order matters: the folder's path must exist before the process gets it as an
// argument, and on destruction the process is killed before the temporary folder goes.
HostProcess::HostProcess(const Options& options)
    : data_folder_(options.DataFolder.empty() ? own_folder_.Path() : options.DataFolder),
      process_("tandemere-host", ArgumentsOf(options, data_folder_), options.Variables) {}

HostProcess::~HostProcess() {
  if (::testing::Test::HasFailure()) std::fputs(("The client's log:\n" + Log()).c_str(), stderr);
}

void HostProcess::Command(const std::string& line) {
  if (!process_.WriteLine(line)) Fail("The host has ended before \"" + line + "\"");
}

// The client refuses this kind with an error response, in turn with every other message and without any side effect.
void HostProcess::Sync() {
  const auto refused = MessagePayload::space_customization_reset_all_space_customizations_Response;
  // The wait goes by the id of this very request, so another error response cannot satisfy it.
  // Envelopes that were written before the refusal are in `untaken_` afterwards.
  AwaitAnswer(SendTable(refused, [](client::TableWriter&) {}, {}), MessagePayload::common_ErrorResponse);
}

void HostProcess::SendBytes(std::span<const uint8_t> envelope) { Command("send-hex " + core::ToHex(envelope)); }

std::string HostProcess::SendTable(MessagePayload kind, const client::TableWriter::Fill& payload, std::string id) {
  if (id.empty()) id = core::Guid::New().ToString();
  SendBytes(client::MessageEnvelope::Write(kind, client::MessageTypeOf(kind), payload, id));
  return id;
}

void HostProcess::Handshake() {
  // Ask blocks until the answer is there, so the second request is not sent before the first is
  // answered.
  Ask<client::FBSetEngineConfigResponse>(client::FBSetEngineConfigRequest{client::BuildType::PreDev});
  Ask<client::FBSetSimAppConfigResponse>(client::FBSetSimAppConfigRequest{.SimAppId = "end-to-end-tests"});
}

Envelope HostProcess::Await(MessagePayload kind, const std::function<bool(const Envelope&)>& accept) {
  // The kind is compared first, so `accept` may decode the payload as that kind's model.
  return Take(client::PayloadName(kind),
              [&](const Envelope& envelope) { return envelope.Kind == kind && (!accept || accept(envelope)); });
}

Envelope HostProcess::AwaitAnswer(const std::string& id, MessagePayload kind) {
  const std::string name = client::PayloadName(kind);
  // Matching by id alone lets an error response end the wait at once, instead of after the full
  // patience. The answer is taken from the list even when its kind is wrong.
  Envelope answer = Take(name, [&id](const Envelope& envelope) { return envelope.Id == id; });
  if (answer.Kind != kind) Fail("Expected " + name + " but got " + answer.Json.ToString());
  return answer;
}

// A deadline of now makes Receive collect only the lines that have already come. The result is a
// copy, so a later wait can still take these envelopes.
std::vector<Envelope> HostProcess::Untaken(MessagePayload kind) {
  while (Receive(Deadline(0))) continue;
  std::vector<Envelope> matching = untaken_;
  std::erase_if(matching, [kind](const Envelope& envelope) { return envelope.Kind != kind; });
  return matching;
}

std::string HostProcess::AwaitLog(const std::string& text) {
  const auto deadline = Deadline(kPatienceSeconds);
  while (const std::optional<std::string> line = process_.Errors().Line(next_log_line_, deadline)) {
    // Lines without the text are passed for good, so a later call cannot find them; calls must
    // follow the order of the log.
    ++next_log_line_;
    if (line->find(text) != std::string::npos) return *line;
  }
  Fail("No line of the log has \"" + text + "\"");
}

std::string HostProcess::Screenshot(const std::string& name) {
  std::string path = core::JoinPath(data_folder_, name);
  Command("screenshot " + path);
  // The command is only queued until then; without this the caller could open the path too early.
  Sync();
  return path;
}

int HostProcess::Finish() {
  // The end of its input is what tells the host that the script is over.
  process_.CloseInput();
  return process_.Wait(kPatienceSeconds);
}

bool HostProcess::Receive(std::chrono::steady_clock::time_point deadline) {
  const std::optional<std::string> line = process_.Output().Line(next_output_line_, deadline);
  if (!line) return false;
  // The cursor moves only when a line came, so a read that timed out is tried again at the same
  // place.
  ++next_output_line_;
  untaken_.push_back(ParseLine(*line));
  return true;
}

Envelope HostProcess::Take(const std::string& description, const std::function<bool(const Envelope&)>& accept) {
  const auto deadline = Deadline(kPatienceSeconds);
  // Receive appends exactly one envelope, which keeps `index` valid: with three that do not match,
  // index 3 reads and tests a fourth. The loop also stops early when the output ends.
  for (size_t index = 0; index < untaken_.size() || Receive(deadline); ++index) {
    if (!accept(untaken_[index])) continue;
    Envelope taken = std::move(untaken_[index]);
    untaken_.erase(untaken_.begin() + index);
    return taken;
  }
  Fail("The client sent no matching " + description);
}

void HostProcess::Fail(const std::string& problem) const {
  throw core::InvalidOperationError(problem + ". The client's log:\n" + Log());
}

}  // namespace tandemere::testing_support
