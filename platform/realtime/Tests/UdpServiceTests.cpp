#include <fmt/core.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "platform/realtime/Tests/ServiceFixture.h"
#include "platform/realtime/transport/UdpNetwork.h"
#include "tests/support/LogCapture.h"

namespace tandemere::realtime {
namespace {

/// A service and its clients over UDP on the loopback interface, all driven from the test's thread.
class UdpService : public testing::Test {
 protected:
  void StartService() {
    service_ = RealtimeService::TryListen(network_, {.Listen = {"127.0.0.1", port_}});
    ASSERT_TRUE(service_);
    port_ = service_->ListeningOn().Port;
    app_.Service = service_->ListeningOn();
  }

  void SetUp() override { StartService(); }

  /// Runs service and clients until `done` holds or `limit` has passed; false if it never held.
  template <typename Condition>
  bool RunUntil(Condition done, Time limit) {
    for (const Time end = network_.Now() + limit; !done();) {
      if (network_.Now() >= end) return false;
      service_->Update();
      for (Caller& caller : callers_) caller.Service();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  UdpNetwork network_;
  uint16_t port_ = 0;
  std::unique_ptr<RealtimeService> service_;
  AppSettings app_{.AppId = "app", .AppVersion = "1"};
  std::list<Caller> callers_;
};

/// One client that joins a room, leaves the service, and dials again after a pause, round after round.
struct Redialer {
  enum class Step : uint8_t { Dialing, Joining, Pausing, Done };

  Caller* Client = nullptr;
  std::vector<int> PauseFrames;
  size_t Round = 0;
  Step Now = Step::Dialing;
  Time StepBegan{0};
  std::vector<Time> DialTimes;
  std::vector<std::string> Failures;
};

TEST_F(UdpService, AClientThatRedialsAtOnceOrAfterAPauseGetsThroughEveryTime) {
  constexpr int kClients = 10;
  constexpr int kRedials = 100;
  std::vector<Redialer> redialers(kClients);
  for (int redial = 0; redial < kRedials; ++redial) {
    redialers[redial % kClients].PauseFrames.push_back(redial * 60 / (kRedials - 1));
  }
  for (int index = 0; index < kClients; ++index) {
    Redialer& redialer = redialers[index];
    redialer.Client = &callers_.emplace_back(network_, fmt::format("user{}", index));
    redialer.StepBegan = network_.Now();
    redialer.Client->ConnectUsingSettings(app_);
  }

  const auto step = [&](Redialer& redialer) {
    const Time now = network_.Now();
    for (const std::string& heard : redialer.Client->Heard()) {
      // Its own disconnect is told of in the next service call, which may come after the pause.
      if (heard == "disconnected: ByClientLogic") continue;
      if (heard.starts_with("disconnected")) {
        redialer.Failures.push_back(fmt::format("round {}: {}", redialer.Round, heard));
        redialer.Client->ConnectUsingSettings(app_);
      } else if (heard == "master" && redialer.Now == Redialer::Step::Dialing) {
        if (redialer.Round > 0) redialer.DialTimes.push_back(now - redialer.StepBegan);
        if (redialer.Round == redialer.PauseFrames.size()) {
          redialer.Now = Redialer::Step::Done;
        } else {
          redialer.Now = Redialer::Step::Joining;
          redialer.Client->JoinOrCreateRoom({"plaza"});
        }
      } else if (heard == "joined" && redialer.Now == Redialer::Step::Joining) {
        redialer.Client->Disconnect();
        redialer.Now = Redialer::Step::Pausing;
        redialer.StepBegan = now;
      }
    }
    const Time pause =
        redialer.Round < redialer.PauseFrames.size() ? TimeOfTick(redialer.PauseFrames[redialer.Round]) : Time(0);
    if (redialer.Now == Redialer::Step::Pausing && now - redialer.StepBegan >= pause) {
      redialer.Now = Redialer::Step::Dialing;
      redialer.StepBegan = now;
      ++redialer.Round;
      redialer.Client->ConnectUsingSettings(app_);
    }
    return redialer.Now == Redialer::Step::Done;
  };

  EXPECT_TRUE(RunUntil([&] { return std::ranges::count_if(redialers, step) == kClients; }, 60s));

  std::vector<std::string> failures;
  Time slowest{0};
  size_t through = 0;
  for (const Redialer& redialer : redialers) {
    failures.insert(failures.end(), redialer.Failures.begin(), redialer.Failures.end());
    through += redialer.DialTimes.size();
    for (const Time taken : redialer.DialTimes) slowest = std::max(slowest, taken);
  }
  std::cout << fmt::format("{} of {} redials got through at once, {} failed; the slowest took {} ms\n",
                           through - std::min(through, failures.size()), kRedials, failures.size(),
                           std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count());
  EXPECT_THAT(failures, testing::IsEmpty());
  EXPECT_EQ(through, kRedials);
  // A connect over the loopback interface takes a round trip or two; a lost one would wait for a resend or a time-out.
  EXPECT_LT(slowest, 500ms);
}

TEST_F(UdpService, LogsAConnectionThatItsTransportLosesAsItLogsItsOwnDismissals) {
  const testing_support::LogCapture log;
  const std::unique_ptr<Transport> transport = network_.Open();
  const PeerId peer = transport->Connect(app_.Service);
  bool connected = false;
  const auto poll = [&] {
    while (const std::optional<TransportEvent> event = transport->Poll()) {
      connected = connected || event->Type == TransportEvent::Kind::Connected;
    }
  };
  ASSERT_TRUE(RunUntil([&] { return poll(), connected; }, 5s));
  transport->Send(peer, EncodeClientMessage(Hello{.AppId = "app", .UserId = "ada"}), Delivery::Reliable);
  ASSERT_TRUE(RunUntil([&] { return poll(), service_->ConnectionCount() == 1; }, 5s));
  RunUntil([&] { return poll(), false; }, 100ms);

  // Without a farewell of the protocol's own.
  transport->Close(peer);
  EXPECT_TRUE(RunUntil([&] { return poll(), service_->ConnectionCount() == 0; }, 5s));
  EXPECT_TRUE(log.Contains(R"(Disconnected user "ada" (Timeout): The transport lost the connection.)"));
}

}  // namespace
}  // namespace tandemere::realtime
