/*
 * Drives the bridge through a host that records what it is sent. A test delivers envelopes, which
 * the bridge queues as they arrive, and then calls `Frame` to drain that queue into the subscribed
 * handlers. Handlers note their names in `calls_`, while answers are read back from `host_` and
 * logged failures from `log_`. Checks made before `Frame` therefore concern arrival, and checks
 * made after it concern dispatch. Malformed input is either written as JSON or made by damaging
 * the bytes of a good envelope.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/KestryBridge/Tests/BridgeFixture.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "platform/core/Guid.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A FlatBuffers vtable starts with two 16-bit sizes, so field 0 has its entry at byte 4 and each
// further field two bytes later: `Slot(1)` is 6.
constexpr FieldSlot Slot(int index) { return static_cast<FieldSlot>(4 + 2 * index); }

/// A message that no service of the fixture subscribes to.
using Ping = FBRequestExperimentVariantResponse;

// Adds handlers that leave a trace and envelopes that the typed messages cannot express, such as
// one without a payload.
class BridgeTest : public testing_support::BridgeFixture {
 protected:
  /// A handler that notes its name and then runs `action`.
  KestryBridgeSystem::Handler<Ping> Noting(
      std::string name, std::function<void()> action = [] {}) {
    // Name and action are copied, since the handler outlives this call. The name is noted first,
    // so a handler whose action throws still shows up in `calls_`.
    return [=, this](const Ping&, const RequestId&) {
      calls_.push_back(name);
      action();
    };
  }

  // JSON lets a test leave out the payload, the id or the id's text.
  void DeliverJson(const std::string& json) { host_.Deliver(schemas::EnvelopeFromJson(json)); }

  // Takes the kind as a number so that a test can walk through a range of kinds. The payload is
  // present but has no fields.
  static std::vector<uint8_t> EmptyEnvelope(int kind, const std::string& id) {
    return MessageEnvelope::Write(
        static_cast<MessagePayload>(kind), MessageType::Request, [](TableWriter&) {}, id);
  }

  std::vector<std::string> ErrorIds() const {
    std::vector<std::string> ids;
    for (const auto& error : host_.Sent<FBErrorResponse>()) ids.push_back(error.Id);
    return ids;
  }

  // The handlers that ran, in the order they ran.
  std::vector<std::string> calls_;
};

TEST_F(BridgeTest, TheHandshakeReachesItsListenersInTheNextFrameAndIsAnswered) {
  const auto engine = container_.Resolve<EngineConfigRequestHandler>().OnEngineConfigRequest.Subscribe(
      [this](const auto& request) { calls_.push_back(core::EnumName(request.BuildType)); });
  const auto app = container_.Resolve<SimAppConfigRequestHandler>().OnSetSimAppConfigRequest.Subscribe(
      [this](const auto& request) { calls_.push_back(request.SimAppId.value()); });
  // Delivering from a second thread shows that arrival does not run the listeners. The join comes
  // before `calls_` is read, so the check does not race with the deliveries.
  std::thread([this] {
    host_.Deliver(FBSetEngineConfigRequest{BuildType::Prod}, "a");
    host_.Deliver(FBSetSimAppConfigRequest{"app"}, "b");
  }).join();
  EXPECT_THAT(calls_, IsEmpty());

  Frame();
  EXPECT_THAT(calls_, ElementsAre("Prod", "app"));
  // The answer repeats the id of its request, which is how the host matches the two.
  EXPECT_EQ(host_.Sent<FBSetSimAppConfigResponse>().at(0).Id, "b");
  // Laid out by hand from the format's rules: an empty payload, then the id, the tag, the payload and the type.
  const std::string expected =
      "10000000"                  // The root's offset.
      "0c0016000f00080010000700"  // The envelope's vtable.
      "0c00000000000001"          // The envelope: Response,
      "280000000000003e"          // the payload's offset, kind 62,
      "0c0000000000"              // and the id's offset.
      "060008000400"              // The id's vtable.
      "0600000004000000"          // The id.
      "0100000061000000"          // "a".
      "0400040004000000";         // The empty payload, after its vtable.
  // Answers leave in the order of the requests, so the first envelope answers "a". Offsets count
  // from where they are stored: the payload's offset sits at byte 24 and holds 0x28, or 40, which
  // leads to byte 64, the last four of the 68 bytes.
  EXPECT_EQ(core::ToHex(host_.Envelopes().at(0)), expected);
}

TEST_F(BridgeTest, ExactlyTheRefusedKindsAreAnsweredWithAnError) {
  // Each envelope has its own kind as its id, so the ids of the errors name the refused kinds.
  for (int kind = 0; kind <= 136; ++kind) host_.Deliver(EmptyEnvelope(kind, std::to_string(kind)));
  Frame();
  // The order is that of delivery. A kind that starts or stops being refused changes this list.
  EXPECT_THAT(ErrorIds(), ElementsAre("43", "44", "45", "46", "47", "48", "63", "64", "65", "66", "72", "73", "74",
                                      "75", "76", "79", "90", "91", "135", "136"));
  // A refusal that can be answered is not logged as well.
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(BridgeTest, AMissingOrTruncatedPayloadIsAnsweredAndTheDrainGoesOn) {
  // Here the payload is absent altogether, while the next envelope has one that cannot be read.
  DeliverJson(R"({payload_type:config_set_sim_app_config_Request, associated_request_id:{uuidString:"missing"}})");
  std::vector<uint8_t> truncated = EmptyEnvelope(61, "truncated");
  // An empty payload table is just its four-byte link to its vtable, and it lies at the end of the
  // buffer. Cutting it off leaves the root, the kind and the id readable, so the bridge still
  // knows whom to answer.
  truncated.resize(truncated.size() - 4);
  host_.Deliver(truncated);
  // Queued behind the two bad envelopes, this one is served only if neither of them ends the
  // drain.
  host_.Deliver(FBSetEngineConfigRequest{}, "next");
  Frame();
  EXPECT_THAT(ErrorIds(), ElementsAre("missing", "truncated"));
  EXPECT_EQ(host_.Sent<FBSetEngineConfigResponse>().at(0).Id, "next");
}

TEST_F(BridgeTest, AFailureWithoutAnIdIsLoggedOnceAndTheDrainGoesOn) {
  const auto failing = bridge_->SubscribeToTask<Ping>(Noting("failing", [] { throw core::OutOfRangeError("boom"); }));
  // Three failures at different stages: a kind the client does not decode, a subscriber that
  // throws and a payload that is absent. None of the envelopes has an id.
  DeliverJson("{payload_type:space_request_invite_to_party_Response, payload:{}}");
  DeliverJson("{payload_type:experiments_request_variant_Response, payload:{}}");
  DeliverJson("{payload_type:config_set_sim_app_config_Request}");
  host_.Deliver(FBSetEngineConfigRequest{}, "next");
  Frame();
  // The subscriber's exception is logged where it is caught and not a second time for want of an
  // id, so three failures give three lines.
  EXPECT_THAT(
      log_.Failures(),
      ElementsAre("[KestryBridgeSystem ReportFailure] A message without a request id failed and cannot be "
                  "answered: OutOfRangeError: The client does not decode \"payload\" "
                  "space_request_invite_to_party_Response",
                  "[KestryBridgeSystem ProcessMessage] There was an exception in a Bridge Task Subscriber for "
                  "experiments_request_variant_Response OutOfRangeError: boom",
                  "[KestryBridgeSystem ReportFailure] A message without a request id failed and cannot be "
                  "answered: OutOfRangeError: The message has no value for payload in tandemere.v1.MessageEnvelope"));
  EXPECT_THAT(calls_, ElementsAre("failing"));
  // The only envelope is the answer to "next": without an id, no error response is sent.
  ASSERT_EQ(host_.Envelopes().size(), 1u);
  EXPECT_EQ(host_.Sent<FBSetEngineConfigResponse>().at(0).Id, "next");
}

TEST_F(BridgeTest, AnEnvelopeWhoseRootOrIdCannotBeReadIsDroppedWhereItArrives) {
  // The root's offset is 0xff, or 255, in a buffer of eight bytes.
  std::vector<uint8_t> root_past_the_end = {0xff, 0x00, 0x00, 0x00, 0, 0, 0, 0};
  std::vector<uint8_t> junk(16, 0xa5);
  // Three bytes are too few even for the four-byte offset of the root.
  const std::vector<std::vector<uint8_t>> unreadable = {{1, 2, 3}, junk, root_past_the_end};
  for (const auto& bytes : unreadable) host_.Deliver(bytes);
  const std::string json = R"({payload_type:tandemere_v1_config_set_engine_config_Request, payload:{},
                                associated_request_id:{uuidString:"x"}})";
  // The undamaged envelope is accepted, which shows that the damage done below, and not the JSON,
  // causes the rejection.
  DeliverJson(json);
  auto bad_id = schemas::EnvelopeFromJson(json);
  // The id's text claims 240 bytes, which run off the end.
  const uint8_t text[] = {1, 0, 0, 0, 'x', 0};
  // A FlatBuffers string is its length in four little-endian bytes, its text and a zero, so this
  // finds the id "x" and `at` points to the low byte of its length.
  const auto at = std::ranges::search(bad_id, text).begin();
  // Without a match `at` is the end, and the write below would fall outside the buffer, so the
  // test has to stop here.
  ASSERT_NE(at, bad_id.end());
  *at = 0xf0;
  host_.Deliver(bad_id);
  const auto line =
      StartsWith("[KestryBridgeSystem ReceiveFlatBufferBytes] Engine Had an error when receiving flatbuffer ");
  // Three unreadable envelopes and the one with the damaged id. No frame has run yet, so the lines
  // were logged on arrival.
  EXPECT_THAT(log_.Failures(), ElementsAre(line, line, line, line));
  host_.Deliver(FBSetEngineConfigRequest{}, "good");
  Frame();
  // The undamaged JSON envelope and "good" are answered. The dropped ones get no error response
  // and, as the unchanged log shows, never reach the drain.
  EXPECT_THAT(host_.Sent<FBSetEngineConfigResponse>().size(), 2u);
  EXPECT_THAT(ErrorIds(), IsEmpty());
  EXPECT_EQ(log_.Failures().size(), 4u);
}

TEST_F(BridgeTest, APayloadThatTwoSubscribersShareIsDecodedOnceAndAnsweredOnce) {
  int decoded = 0;
  const auto first = bridge_->SubscribeToTask<FBSetEngineConfigRequest>(
      [&](const FBSetEngineConfigRequest&, const RequestId&) { ++decoded; });
  const auto second = bridge_->SubscribeToTask<FBSetEngineConfigRequest>(
      [&](const FBSetEngineConfigRequest&, const RequestId&) { ++decoded; });
  // A build type stored as a string where a byte belongs: the table's field lies outside its bounds.
  std::vector<uint8_t> truncated = EmptyEnvelope(61, "bad");
  truncated.resize(truncated.size() - 4);
  host_.Deliver(truncated);
  Frame();
  // Handlers receive a message that is already decoded, so a payload that fails to decode reaches
  // neither of them. The failure belongs to the envelope, and its id gets one answer however many
  // subscribers there are.
  EXPECT_EQ(decoded, 0);
  EXPECT_THAT(ErrorIds(), ElementsAre("bad"));
}

/// A table without fields, for a message that lacks what it requires.
struct Bare {
  void ToFlatBuffer(TableWriter&) const {}
};

TEST_F(BridgeTest, AMissingValueIsAnsweredWithTheNameOfItsFieldAndTable) {
  // These handlers do nothing, so the errors below can come only from decoding the messages.
  const auto ignore = [](const auto&, const RequestId&) {};
  const auto join = bridge_->SubscribeToTask<FBJoinSpaceRequest>(ignore);
  const auto participants = bridge_->SubscribeToTask<FBParticipantsChangedRequest>(ignore);
  const auto snapshot = bridge_->SubscribeToTask<FBGetAvatarSnapshotRequest>(ignore);
  // Writes the payload's table directly, since a typed message would fill in the fields that are
  // to be missing.
  const auto deliver = [](MessagePayload kind, const TableWriter::Fill& fill) {
    testing_support::RecordingHost::Deliver(MessageEnvelope::Write(kind, MessageType::Request, fill, "x"));
  };
  deliver(FBJoinSpaceRequest::kPayload, [](TableWriter&) {});
  // The list is present and holds one participant without fields, so the error names the
  // participant's table and not that of the request.
  deliver(FBParticipantsChangedRequest::kPayload,
          [](TableWriter& table) { table.Write(Slot(1), std::vector<Bare>{{}}); });
  // The appearance's tag says nothing; its one member is meant.
  deliver(FBGetAvatarSnapshotRequest::kPayload, [](TableWriter& table) { table.Write(Slot(1), Bare{}); });
  Frame();
  std::vector<std::string> reasons;
  for (const auto& error : host_.Sent<FBErrorResponse>()) reasons.push_back(error.Payload.Reason.value());
  // The text names the innermost table that lacks the value, which tells the host where in a
  // nested message to look.
  EXPECT_THAT(reasons, ElementsAre("OutOfRangeError: The message has no value for instance_id in "
                                   "tandemere.v1.space.join_space.Request",
                                   "OutOfRangeError: The message has no value for account_id in "
                                   "tandemere.v1.space.SpaceInstanceParticipant",
                                   "OutOfRangeError: The message has no value for body in "
                                   "tandemere.v1.avatar.avatar_appearance.AppearanceV1"));
}

TEST_F(BridgeTest, AFullQueueRefusesAndAnswersWhileFramesStop) {
  // Fills the queue exactly to its limit. That alone causes no refusal, as the check below shows.
  for (size_t i = 0; i < KestryBridgeSystem::kInboundQueueLimit; ++i) host_.Deliver(FBSetEngineConfigRequest{}, "q");
  EXPECT_THAT(host_.Envelopes(), IsEmpty());
  host_.Deliver(FBSetEngineConfigRequest{}, "refused");
  // This one is refused too, but it has no id to answer. That is why three refusals give only two
  // error responses.
  DeliverJson("{payload_type:tandemere_v1_config_set_engine_config_Request, payload:{}}");
  host_.Deliver(FBSetEngineConfigRequest{}, "also refused");
  // No frame has run since the queue filled: refusals are answered on arrival, which keeps the
  // host informed even while frames stop.
  const auto refused = host_.Sent<FBErrorResponse>();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused.at(0).Id, "refused");
  EXPECT_EQ(refused.at(1).Id, "also refused");
  EXPECT_EQ(refused.at(0).Payload.Reason, "The client's inbound queue is full: 4096 envelopes wait for a frame");
  EXPECT_EQ(MessageEnvelope(host_.Envelopes().at(0)).PayloadType(), MessagePayload::common_ErrorResponse);
  EXPECT_THAT(schemas::EnvelopeToJson(host_.Envelopes().at(0)), HasSubstr(R"("message_type": "Response")"));
  // One line covers all three refusals, so a stalled client does not flood the log.
  EXPECT_THAT(log_.Failures(), ElementsAre("[KestryBridgeSystem ReceiveFlatBufferBytes] The inbound queue holds 4096 "
                                           "envelopes; refusing more until the next frame"));
  // Forgets the refusals, so that what follows is the work of the drain.
  host_.Clear();
  Frame();
  // Exactly the accepted envelopes are served; a refused one is not kept for later.
  EXPECT_EQ(host_.Sent<FBSetEngineConfigResponse>().size(), KestryBridgeSystem::kInboundQueueLimit);
  host_.Deliver(FBSetEngineConfigRequest{}, "taken");
  Frame();
  EXPECT_EQ(host_.Sent<FBSetEngineConfigResponse>().back().Id, "taken");
}

TEST_F(BridgeTest, AHostThatDeliversAgainFromInsideARefusalIsRefusedWithoutAnotherAnswer) {
  for (size_t i = 0; i < KestryBridgeSystem::kInboundQueueLimit; ++i) host_.Deliver(FBSetEngineConfigRequest{}, "q");
  // A host that echoes every envelope it gets.
  host_.OnSend = [](std::span<const uint8_t> envelope) {
    // The echo arrives while the refusal is still being sent and the queue is still full.
    // Answering it with another error would be echoed in turn, without end.
    KestryBridgeSystem::ReceiveFlatBufferBytes(envelope.data(), static_cast<int32_t>(envelope.size()));
  };
  host_.Deliver(FBSetEngineConfigRequest{}, "refused");
  // Otherwise the answers that the frame sends would be echoed into the queue as well.
  host_.OnSend = nullptr;
  const auto refused = host_.Sent<FBErrorResponse>();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused.at(0).Id, "refused");
  Frame();
  EXPECT_EQ(host_.Sent<FBSetEngineConfigResponse>().size(), KestryBridgeSystem::kInboundQueueLimit);
}

TEST_F(BridgeTest, AThrowingSubscriberGivesOneErrorResponseAndTheNextStillRuns) {
  const auto first = bridge_->SubscribeToTask<Ping>(Noting("first", [] { throw core::OutOfRangeError("boom"); }));
  const auto second = bridge_->SubscribeToTask<Ping>(Noting("second"));
  const auto bound = bridge_->SubscribeToTask<Ping>("x", Noting("bound"));
  // Ids are compared with regard to case, so the handler for "X" must not run for "x".
  const auto other = bridge_->SubscribeToTask<Ping>("X", Noting("other"));
  host_.Deliver(Ping{}, "x");
  Frame();
  // Handlers bound to the id run before the general ones, although "bound" was subscribed last.
  // General handlers run in the order of their subscription, and the exception from "first" does
  // not stop "second".
  EXPECT_THAT(calls_, ElementsAre("bound", "first", "second"));
  EXPECT_THAT(ErrorIds(), ElementsAre("x"));
  EXPECT_EQ(host_.Sent<FBErrorResponse>().at(0).Payload.Reason, "OutOfRangeError: boom");
  EXPECT_THAT(log_.Failures(),
              ElementsAre("[KestryBridgeSystem ProcessMessage] There was an exception in a Bridge Task "
                          "Subscriber for experiments_request_variant_Response OutOfRangeError: boom"));
}

TEST_F(BridgeTest, AnIdWithoutTextReachesOnlyTheGeneralSubscribers) {
  const auto bound = bridge_->SubscribeToTask<Ping>("", Noting("bound"));
  const auto general = bridge_->SubscribeToTask<Ping>(Noting("general"));
  // The id's table is there but has no text, so no handler that is bound to an id may match it.
  DeliverJson("{payload_type:experiments_request_variant_Response, payload:{}, associated_request_id:{}}");
  Frame();
  EXPECT_THAT(calls_, ElementsAre("general"));
}

TEST_F(BridgeTest, DuringADispatchAnUnsubscribedHandlerStillRunsButADestroyedOneDoesNot) {
  // Declared before `meddler`, whose handler refers to them, so that they are destroyed after it.
  core::Subscription unsubscribed, destroyed, both, added;
  const auto meddler = bridge_->SubscribeToTask<Ping>(Noting("meddler", [&] {
    // Unsubscribing takes effect with the next dispatch, while destroying the subscription takes
    // effect at once, even after an unsubscribe.
    bridge_->UnSubscribeToTask(unsubscribed);
    destroyed.Reset();
    bridge_->UnSubscribeToTask(both);
    both.Reset();
    // The handler runs in both dispatches, and the check keeps it from subscribing "added" again
    // in the second.
    if (!added) added = bridge_->SubscribeToTask<Ping>(Noting("added"));
  }));
  unsubscribed = bridge_->SubscribeToTask<Ping>(Noting("unsubscribed"));
  destroyed = bridge_->SubscribeToTask<Ping>(Noting("destroyed"));
  both = bridge_->SubscribeToTask<Ping>(Noting("both"));
  bridge_->SimulateIncomingMessage(Ping{});
  bridge_->SimulateIncomingMessage(Ping{});
  // The first dispatch runs "meddler" and "unsubscribed", the second "meddler" and "added": a
  // handler added during a dispatch waits for the next one.
  EXPECT_THAT(calls_, ElementsAre("meddler", "unsubscribed", "meddler", "added"));
  // A simulated message is handled within the call, and here its failure reaches the caller as an
  // exception.
  EXPECT_THROW(bridge_->SimulateIncomingMessage(FBLogEvent{}), core::OutOfRangeError);
}

TEST_F(BridgeTest, RequestsAndEventsCarryNewIdsAndTheirOwnType) {
  bridge_->SendRequestToNative(FBRequestExperimentVariantRequest{"e"});
  bridge_->SendRequestToNative(FBRequestExperimentExposureEvent{"e"});
  const std::string id = host_.Sent<FBRequestExperimentVariantRequest>().at(0).Id;
  // Parsing and printing the id gives the same text, so it is a GUID in the form that `ToString`
  // writes.
  EXPECT_EQ(core::Guid::TryParse(id).value().ToString(), id);
  EXPECT_NE(host_.Sent<FBRequestExperimentExposureEvent>().at(0).Id, id);
  // A request's type does not appear in the envelope, as FlatBuffers leaves out a field that has
  // its default value. An event's type has to be written.
  EXPECT_THAT(schemas::EnvelopeToJson(host_.Envelopes().at(0)), ::testing::Not(HasSubstr("message_type")));
  EXPECT_THAT(schemas::EnvelopeToJson(host_.Envelopes().at(1)), HasSubstr(R"("message_type": "Event")"));
}

TEST_F(BridgeTest, AwaitedRequestsGetTheirOwnAnswersInAnyOrder) {
  auto first = bridge_->SendRequestToNativeAsync(FBRequestExperimentVariantRequest{"one"}, {});
  auto second = bridge_->SendRequestToNativeAsync(FBRequestExperimentVariantRequest{"two"}, {});
  const auto requests = host_.Sent<FBRequestExperimentVariantRequest>();
  // The second request is answered first and with a different result, so a mix-up of the two would
  // show.
  host_.Deliver(Ping{ResultCode::Error}, requests.at(1).Id);
  Frame();
  ASSERT_TRUE(second.IsDone());
  ASSERT_FALSE(first.IsDone());
  host_.Deliver(Ping{ResultCode::OK}, requests.at(0).Id);
  Frame();
  EXPECT_EQ(first.Result().Result, ResultCode::OK);
  // An error code within the expected answer is an ordinary result; the task does not throw for
  // it.
  EXPECT_EQ(second.Result().Result, ResultCode::Error);
}

TEST_F(BridgeTest, OnlyTheTokenEndsARequestThatGetsAnErrorResponse) {
  tasks::CancellationSource source;
  auto waiting = bridge_->SendRequestToNativeAsync(FBRequestExperimentVariantRequest{"e"}, source.Token());
  host_.Deliver(FBErrorResponse{"no"}, host_.Sent<FBRequestExperimentVariantRequest>().at(0).Id);
  Frame();
  // An error response is a message of another kind than the one awaited, so the task goes on
  // waiting although the id matches.
  EXPECT_FALSE(waiting.IsDone());
  source.Cancel();
  EXPECT_THROW(waiting.Result(), core::CancelledError);

  // The token is already cancelled: the task is done at once, yet its request still goes out,
  // which makes two.
  auto late = bridge_->SendRequestToNativeAsync(FBRequestExperimentVariantRequest{"e"}, source.Token());
  EXPECT_TRUE(late.IsDone());
  EXPECT_EQ(host_.Sent<FBRequestExperimentVariantRequest>().size(), 2u);
}

TEST_F(BridgeTest, AfterDisposalSendingFailsWhileEnvelopesStillQueue) {
  bridge_->Dispose();
  auto failed = bridge_->SendRequestToNativeAsync(FBRequestExperimentVariantRequest{"e"}, {});
  // The call itself does not throw; the failure is kept in the task until its result is read.
  EXPECT_THROW(failed.Result(), core::InvalidOperationError);
  host_.Deliver(FBSetEngineConfigRequest{});
  // The envelope arrived between `Dispose` and this call. It stays queued and is handled in the
  // next frame, and the one envelope sent shows that the failed request put nothing out.
  bridge_->Initialize();
  Frame();
  EXPECT_EQ(host_.Envelopes().size(), 1u);
}

}  // namespace
}  // namespace tandemere::client
