/*
 * Drives single host processes through script lines and raw envelopes and checks what comes back:
 * answers matched by request id, log events, exit codes and the host's own complaints. The
 * Protocol tests cover how the client answers good and broken envelopes, the ScriptedHost tests
 * how the host treats its script. Received envelopes stay available until a test takes them, even
 * after the process has ended, so a test may finish the host first and read the answers later.
 */
#include <gmock/gmock.h>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"

namespace tandemere::testing_support {
namespace {

using namespace client;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

std::vector<uint8_t> EmptyEnvelope(int kind, const std::string& id) {
  // The kind is a plain number, cast without a check, so a test can also send kinds that the
  // client does not accept. No field is written to the payload.
  return MessageEnvelope::Write(
      static_cast<MessagePayload>(kind), MessageType::Request, [](TableWriter&) {}, id);
}

std::string NextLogEvent(HostProcess& host, const std::string& containing) {
  // Events without the text are passed over, so the order of unrelated log events does not matter.
  const auto matches = [&](const FBLogEvent& event) { return event.Message->find(containing) != std::string::npos; };
  return *host.Await<FBLogEvent>(matches).Message;
}

TEST(Protocol, AScriptShakesHandsAndEndsCleanly) {
  const ServiceProcess service;
  HostProcess host({.Service = service.Address()});
  // The first request is written out as script text and the second goes through the typed Send.
  // Both must be answered under their own ids.
  host.Command(R"(send {payload_type: tandemere_v1_config_set_engine_config_Request, payload: {buildType: Prod},)"
               R"( associated_request_id: {uuidString: "one"}})");
  host.Command("await 62 30");
  // An empty line must be accepted, or Finish below would not return 0.
  host.Command("");
  host.Send(FBSetSimAppConfigRequest{.SimAppId = "app"}, "two");
  ASSERT_EQ(host.Finish(), 0);

  const Envelope engine = host.AwaitAnswer("one", FBSetEngineConfigResponse::kPayload);
  const Envelope app = host.AwaitAnswer("two", FBSetSimAppConfigResponse::kPayload);
  // Sizes cannot be negative, so a sum of 0 means that both payloads are empty.
  EXPECT_EQ(engine.Json["payload"].Size() + app.Json["payload"].Size(), 0u);
  EXPECT_THAT(host.Untaken(FBLogEvent::kPayload), IsEmpty());
}

TEST(Protocol, UndecodableEnvelopesGetAnErrorAndTheNextIsServed) {
  HostProcess host;
  std::vector<uint8_t> truncated = EmptyEnvelope(61, "truncated");
  // Cuts the last four bytes off an otherwise complete envelope. Its id must still be readable,
  // since the error is awaited under "truncated".
  truncated.resize(truncated.size() - 4);
  host.SendBytes(EmptyEnvelope(44, "refused"));
  host.SendBytes(EmptyEnvelope(200, "unknown"));
  host.SendBytes(truncated);
  // Succeeds only if the client goes on serving after the three bad envelopes.
  host.Handshake();
  for (const char* id : {"refused", "unknown", "truncated"}) {
    EXPECT_THAT(*host.AwaitAnswer(id, FBErrorResponse::kPayload).As<FBErrorResponse>().Reason,
                StartsWith("OutOfRange"));
  }
  EXPECT_EQ(host.Finish(), 0);
}

TEST(Protocol, AnIdComesBackByteForByteEvenWhenItIsNotText) {
  HostProcess host;
  // Five bytes: a backslash, an x, a quote, 0xff, which never occurs in valid UTF-8, and a line
  // break.
  const std::string id = "\\x\"\xff\n";
  host.Send(FBSetEngineConfigRequest{}, id);
  const Envelope answer = host.Await(FBSetEngineConfigResponse::kPayload);
  // The id is read from the raw bytes and not from the JSON form, as it is not valid text.
  EXPECT_EQ(MessageEnvelope(answer.Bytes).AssociatedRequestId(), FBID(id));
}

TEST(Protocol, FailuresReachTheHostOnceAndTheClientGoesOn) {
  HostProcess host;
  host.Command("console logging.test-exception");
  host.Command("console logging.test-error-2");
  EXPECT_THAT(NextLogEvent(host, "This is an exception!"), StartsWith("[EngineException] "));
  EXPECT_THAT(
      NextLogEvent(host, "LogError!"),
      StartsWith("[EngineError] [LogSystem.Commands TestError2] This is an error handled by LogSystem.LogError!\n"));
  host.Sync();
  // Each failure's event was taken above, so a duplicate of either would still be here.
  EXPECT_THAT(host.Untaken(FBLogEvent::kPayload), IsEmpty());
}

TEST(ScriptedHost, ABadLineOrAMissedEnvelopeEndsItWithTheReason) {
  // Each line is paired with a piece of the message that must explain the failure. Most are
  // malformed, while "await 12 0.05" is well formed and fails because no such envelope comes.
  const std::pair<const char*, const char*> cases[] = {
      {"dance now", "\"dance\""},     {"send {payload_type: Nothing}", "Nothing"},
      {"send-hex 0g", "hexadecimal"}, {"await 300", "\"300\""},
      {"await 12 0.05", "kind 12"},   {"wait", "missing"},
      {"console no.such", "no.such"}, {"key Banana down", "Banana"},
      {"touch 0 tap 1 2", "\"tap\""}, {"answers on please", "\"please\""},
  };
  for (const auto& [line, reason] : cases) {
    // A new host for each case, since the bad line ends the process.
    HostProcess host;
    host.Command("wait 0");
    host.Command(line);
    EXPECT_EQ(host.Finish(), 1) << line;
    EXPECT_THAT(host.AwaitLog("tandemere-host: line 2: "), HasSubstr(reason));
  }
}

TEST(ScriptedHost, TakesInputAndScreenshots) {
  HostProcess host({.Render = true, .Size = "90x160"});
  for (const char* line :
       {"key W down", "touch 0 down 10 20", "touch 0 move 12.5 20", "touch 0 up 12.5 20", "key W up"}) {
    host.Command(line);
  }
  // Only the size is checked, and it must match the Size option. The exit code then shows that the
  // key and touch lines were accepted, the fractional 12.5 included.
  const engine::Image picture = engine::Image::Decode(core::ReadFileBytes(host.Screenshot("shot.png")));
  EXPECT_EQ(picture.Width(), 90);
  EXPECT_EQ(picture.Height(), 160);
  EXPECT_EQ(host.Finish(), 0);
}

}  // namespace
}  // namespace tandemere::testing_support
