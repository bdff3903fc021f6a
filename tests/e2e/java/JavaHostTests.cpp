#include <gmock/gmock.h>

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"
#include "tests/harness/HostProcess.h"

namespace tandemere::testing_support {
namespace {

using ::testing::StartsWith;

std::string Built(const std::string& name) { return core::JoinPath(core::ProgramFolder(), name); }

/// Runs the sample host and returns what the client sent. The checks of -Xcheck:jni would print to the same stream.
std::vector<core::Node> RunSample(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"-Xcheck:jni", "-Djava.library.path=" + core::ProgramFolder(), "-jar",
                                 Built("tandemere-java-host.jar")};
  words.insert(words.end(), arguments.begin(), arguments.end());
  ChildProcess java(TD_JAVA, words, {});
  EXPECT_EQ(java.Wait(HostProcess::kPatienceSeconds), 0) << java.Errors().Text();

  std::vector<core::Node> envelopes;
  while (const std::optional<std::string> line = java.Output().Line(envelopes.size(), Deadline(0))) {
    const std::optional<std::vector<uint8_t>> bytes = core::FromHex(*line);
    if (!bytes) throw core::InvalidOperationError("Not an envelope: " + *line);
    envelopes.push_back(core::Node::Parse(schemas::EnvelopeToJson(*bytes)));
  }
  return envelopes;
}

core::Node First(const std::vector<core::Node>& envelopes, const std::string& kind) {
  for (const core::Node& envelope : envelopes) {
    if (envelope["payload_type"].AsText().ends_with(kind)) return envelope;
  }
  throw core::InvalidOperationError("The client sent no " + kind);
}

void ExpectOk(const core::Node& answer, const std::string& id) {
  EXPECT_EQ(answer["associated_request_id"]["uuidString"].AsText(), id);
  EXPECT_EQ(answer["message_type"].AsText(), "Response");
  EXPECT_EQ(answer["payload"].Size(), 0u) << "OK is stored as no field";
}

TEST(JavaHost, TheHandshakeIsAnsweredThroughEitherEntryPointAfterAnUnreadableEnvelope) {
  const TemporaryFolder folder;
  for (const bool as_bytes : {false, true}) {
    std::vector<std::string> arguments{folder.Write("short.bin", "ab"), Built("envelopes/set_engine_config.bin"),
                                       Built("envelopes/set_sim_app_config.bin")};
    if (as_bytes) arguments.push_back("--bytes");
    const std::vector<core::Node> envelopes = RunSample(arguments);

    ExpectOk(First(envelopes, "set_engine_config_Response"), "3f2c1a9e-5b47-4d08-9c61-7e0a2b4d6f01");
    ExpectOk(First(envelopes, "set_sim_app_config_Response"), "3f2c1a9e-5b47-4d08-9c61-7e0a2b4d6f02");
    const std::string entry_point = as_bytes ? "receiveFlatBufferBytes" : "receiveFlatBufferWrapperObject";
    EXPECT_THAT(
        First(envelopes, "_LogEvent")["payload"]["message"].AsText(),
        StartsWith("[EngineError] [KestryBridgeSystem " + entry_point + "] Engine Had an error when receiving"));
  }
}

TEST(JavaHost, UndecodableEnvelopesGetAnErrorAndTheNextIsServed) {
  const TemporaryFolder folder;
  const auto file = [&folder](int kind, const std::string& id, size_t bytes_lost = 0) {
    const std::vector<uint8_t> bytes = client::MessageEnvelope::Write(
        static_cast<client::MessagePayload>(kind), client::MessageType::Request, [](client::TableWriter&) {}, id);
    return folder.Write(id, std::string(bytes.begin(), bytes.end() - bytes_lost));
  };
  const std::vector<core::Node> envelopes =
      RunSample({file(44, "refused"), file(200, "unknown"), file(61, "truncated", 4), file(61, "next")});

  std::vector<std::string> failed;
  for (const core::Node& envelope : envelopes) {
    if (envelope["payload_type"].AsText() != "common_ErrorResponse") continue;
    failed.push_back(envelope["associated_request_id"]["uuidString"].AsText());
  }
  EXPECT_THAT(failed, ::testing::ElementsAre("refused", "unknown", "truncated"));
  ExpectOk(First(envelopes, "set_engine_config_Response"), "next");
}

}  // namespace
}  // namespace tandemere::testing_support
