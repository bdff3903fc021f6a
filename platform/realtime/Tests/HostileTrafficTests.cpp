/*
 * Sends malformed, untimely and excessive messages to the service through RawPeers and checks that
 * it drops the sender and goes on serving others. In the broadest tests ada plays in the same room
 * as a witness, who must receive no Goodbye. Sent messages take effect during the Run that
 * follows, so the checks come after it. The last test needs no service and covers the encoding of
 * confirmed ticks as differences.
 */
#include <random>

#include "platform/realtime/Tests/ServiceFixture.h"
#include "platform/realtime/protocol/ConfirmedTick.h"
#include "tests/support/LogCapture.h"

namespace tandemere::realtime {
namespace {

class HostileTraffic : public ServiceFixture {
 protected:
  explicit HostileTraffic(size_t connections = 8) : ServiceFixture({.Connections = {.Total = connections}}) {}

  // Sends all three messages without waiting for answers, so the service has to handle them in the
  // order sent. Callers that need the game to have started check for GameStarted themselves.
  void StartPlaying(RawPeer& peer, const std::string& user_id) {
    peer.Send(Hello{.UserId = user_id});
    peer.Send(JoinRoom{"plaza"});
    peer.Send(StartGame{});
    Run(200ms);
  }
};

class Crowd : public HostileTraffic {
 protected:
  Crowd() : HostileTraffic(kMaxPlayers) {}
};

void Repeat(RawPeer& peer, int count, const ClientMessage& message) {
  for (int sent = 0; sent < count; ++sent) peer.Send(message);
}

TEST_F(HostileTraffic, CostsOnlyItsSenderTheConnection) {
  struct Case {
    const char* Name;
    std::function<void(RawPeer&)> Attack;
    DisconnectCause Cause = DisconnectCause::ProtocolViolation;
  };
  const Case cases[] = {
      {"empty", [](RawPeer& p) { p.SendBytes({}); }},
      {"unknown kind", [](RawPeer& p) { p.SendBytes(Bytes{99}); }},
      {"length beyond the end",
       [](RawPeer& p) {
         p.SendBytes(Bytes{8, 0, 0xff, 0xff, 0xff, 0xff, 0x0f});
       }},
      {"second hello", [](RawPeer& p) { p.Send(Hello{.UserId = "ada"}); }},
      {"second start", [](RawPeer& p) { p.Send(StartGame{}); }},
      {"unasked credentials", [](RawPeer& p) { p.Send(SealedCredentials{}); }},
      {"unasked snapshot",
       [](RawPeer& p) {
         p.Send(Snapshot{1, Bytes(1000)});
       }},
      {"future checksum",
       [](RawPeer& p) {
         p.Send(ChecksumReport{60000, 1});
       }},
      {"oversized command",
       [](RawPeer& p) {
         p.Send(PlayerCommand{{0, Bytes(kMaxPayloadBytes + 1)}});
       }},
      {"message flood", [](RawPeer& p) { Repeat(p, 2000, Ping{}); }, DisconnectCause::Flooding},
      {"byte flood",
       [](RawPeer& p) {
         // 60 messages are far fewer than the 2000 of the message flood, but they carry 480,000
         // bytes, so it is their size that breaks the limit.
         Repeat(p, 60, PlayerRecord{{0, Bytes(8000)}});
       },
       DisconnectCause::Flooding},
      {"command flood", [](RawPeer& p) { Repeat(p, 200, PlayerCommand{}); }, DisconnectCause::Flooding},
  };
  RawPeer ada(network_);
  StartPlaying(ada, "ada");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    RawPeer attacker(network_);
    StartPlaying(attacker, test.Name);
    ASSERT_TRUE(attacker.Last<GameStarted>());
    // Taken before the attack, so that a later batch with a higher first tick proves that the
    // shared game went on.
    const int32_t tick_before = ada.Last<TickBatch>().value().FirstTick;

    test.Attack(attacker);
    ada.Send(Ping{});
    Run(300ms);
    // A missing Goodbye is replaced by a default one, so the loop goes on to the next case where
    // value() would throw.
    EXPECT_EQ(attacker.Last<Goodbye>().value_or(Goodbye{}).Cause, test.Cause);
    EXPECT_FALSE(ada.Last<Goodbye>());
    EXPECT_GT(ada.Last<TickBatch>().value().FirstTick, tick_before);
  }
}

TEST_F(HostileTraffic, NothingWorksBeforeTheHelloAndPingsDoNotReplaceIt) {
  RawPeer hasty(network_);
  RawPeer from_the_future(network_);
  RawPeer loiterer(network_);
  hasty.Send(JoinRoom{"plaza"});
  // The version must be judged before the rest is read, or the arbitrary bytes after it would
  // count as a protocol violation.
  from_the_future.SendBytes(Bytes{1, kProtocolVersion + 1, 42, 42});
  // The pings come every second, so the peer is never silent for long. It still times out, because
  // only a Hello meets the deadline.
  for (int second = 0; second < 11; ++second) {
    loiterer.Send(Ping{});
    Run(1s);
  }
  EXPECT_EQ(hasty.Last<Goodbye>().value().Cause, DisconnectCause::ProtocolViolation);
  EXPECT_EQ(from_the_future.Last<Goodbye>().value().Cause, DisconnectCause::IncompatibleProtocol);
  EXPECT_EQ(loiterer.Last<Goodbye>().value().Cause, DisconnectCause::Timeout);
}

TEST_F(HostileTraffic, AUserIdOfAnyBytesIsLoggedOnOneLine) {
  const testing_support::LogCapture log;
  RawPeer vandal(network_);
  // The second Hello breaks the protocol. The id mixes a line break, braces and bytes that are not
  // valid UTF-8; the log must show the first as a backslash and an n, and leave the braces alone.
  Repeat(vandal, 2, Hello{.UserId = "a\nb\xff{}\xf0\x9f"});
  Run(200ms);
  EXPECT_TRUE(log.Contains(R"("a\nb\xff{})"));
}

TEST_F(Crowd, APlayerWhoseTicksPileUpIsDisconnectedLongBeforeItsKeepAliveEnds) {
  RawPeer slow(network_);
  // Read before the talkers are created, because the network only tells the port of the latest
  // peer.
  const uint16_t slow_port = network_.LastPort();
  StartPlaying(slow, "slow");
  // A list keeps its elements in place as it grows, so the peers that are already connected are
  // not moved.
  std::list<RawPeer> talkers;
  for (int user = 0; user < 18; ++user) StartPlaying(talkers.emplace_back(network_), std::to_string(user));

  network_.SetPartitioned(slow_port, true);
  // Each stays within its own allowance; together they make 4.3 MB of ticks.
  for (RawPeer& talker : talkers) Repeat(talker, 30, PlayerCommand{{0, Bytes(8000)}});
  Run(1s);
  EXPECT_EQ(service_->ConnectionCount(), talkers.size());
  // The link has to work again for the Goodbye with its reason to reach the slow peer.
  network_.SetPartitioned(slow_port, false);
  Run(500ms);
  EXPECT_EQ(slow.Last<Goodbye>().value().Reason, "The client does not keep up.");
}

TEST_F(HostileTraffic, AbandonedRoomsDoNotPileUp) {
  RawPeer vandal(network_);
  vandal.Send(Hello{.UserId = "vandal"});
  for (int room = 0; room < 100; ++room) {
    vandal.Send(JoinRoom{std::to_string(room), {.EmptyRoomTtl = -1}});
    vandal.Send(LeaveRoom{});
  }
  Run(300ms);
  EXPECT_EQ(service_->RoomCount(), 8);
  AddInRoom("ada", {"plaza"});
}

TEST_F(HostileTraffic, DamagedMessagesNeverUpsetTheService) {
  const PackedInput input(Bytes(52, 7));
  const ClientMessage originals[] = {
      InputSamples{1, {{30, input}, {32, {}}}},
      PlayerCommand{{40, Bytes(9)}},
      PlayerRecord{{40, Bytes(9)}},
      ChecksumReport{0, 5},
      Snapshot{10, Bytes(9)},
      SnapshotRefused{},
      Ping{1s},
      JoinRoom{"plaza"},
      LeaveRoom{},
  };
  RawPeer ada(network_);
  StartPlaying(ada, "ada");
  // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
  std::mt19937 random(5);
  int32_t answered = 0;
  for (int round = 0; round < 300; ++round) {
    RawPeer attacker(network_);
    StartPlaying(attacker, "attacker");
    for (int count = 0; count < 4; ++count) {
      Bytes bytes = EncodeClientMessage(originals[random() % std::size(originals)]);
      // Half of the new values are drawn from 0 to 12. A plain random byte falls there in only 13
      // of 256 cases, and small values are more likely to pass for a valid kind or length.
      bytes[random() % bytes.size()] = static_cast<uint8_t>(random() % 2 ? random() : random() % 13);
      attacker.SendBytes(bytes);
    }
    // Each attacker leaves at the end of its round. Otherwise the connections would add up and
    // soon reach the fixture's total of 8.
    attacker.Send(Goodbye{});
    ada.Send(Ping{});
    ada.Send(InputSamples{ada.Last<GameStarted>().value().GameId, {}});
    if (const auto wanted = ada.Last<SnapshotWanted>(); wanted && wanted->Tick > answered) {
      // Remembering the tick while sending makes ada answer each request once, though Last returns
      // the same one in later rounds.
      ada.Send(Snapshot{answered = wanted->Tick, {}});
    }
    Run(100ms);
  }
  EXPECT_FALSE(ada.Last<Goodbye>());
  EXPECT_EQ(service_->ConnectionCount(), 1);
}

TEST(ConfirmedTicks, TravelAsDifferencesAndRefuseToBeCutShort) {
  ConfirmedTick first;
  first.Arrive(0, "ada");
  first.Arrive(63, "bo");
  // Slots 0 and 63 and an input of full capacity test the limits. In the second tick the input of
  // slot 0 shrinks from 9 bytes to 3, so the difference must also carry a shorter length.
  first.Inputs[0] = PackedInput(Bytes{1, 2, 3, 4, 0xff, 0xff, 0xff, 0xff, 9});
  first.Inputs[63] = PackedInput(Bytes(PackedInput::kCapacity, 0x80));
  ConfirmedTick second = first;
  second.Depart(63);
  second.Inputs[0] = PackedInput(Bytes{0, 2, 3});
  second.Commands.push_back({0, {5, 6}});

  ConfirmedTick received;
  received.Step(EncodeTick({}, first));
  EXPECT_EQ(received.UserIds, first.UserIds);
  EXPECT_EQ(received.Inputs, first.Inputs);

  const Bytes encoded = EncodeTick(first, second);
  for (size_t length = 0; length < encoded.size(); ++length) {
    // Each cut is applied to a copy, so a Step that fails halfway cannot spoil the tick that the
    // full encoding is applied to below.
    EXPECT_THROW(ConfirmedTick(received).Step(ByteView(encoded).first(length)), ProtocolError);
  }
  received.Step(encoded);
  EXPECT_EQ(received.Present, OnlySlot(0));
  EXPECT_EQ(received.Inputs, second.Inputs);
  EXPECT_EQ(received.Commands.at(0).Data, (Bytes{5, 6}));
  EXPECT_EQ(EncodeTick(first, first).size(), 1);
}

}  // namespace
}  // namespace tandemere::realtime
