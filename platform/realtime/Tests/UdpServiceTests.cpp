#include <fmt/core.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "platform/realtime/Tests/ServiceFixture.h"
#include "platform/realtime/transport/UdpNetwork.h"
#include "tests/sessions/RedialDrill.h"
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
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  UdpNetwork network_;
  uint16_t port_ = 0;
  std::unique_ptr<RealtimeService> service_;
  AppSettings app_{.AppId = "app", .AppVersion = "1"};
};

TEST_F(UdpService, AClientThatRedialsAtOnceOrAfterAPauseGetsThroughEveryTime) {
  testing_support::RedialDrill drill(network_, std::vector(10, app_), 100);
  EXPECT_TRUE(RunUntil([&] { return drill.Step(); }, 60s));
  std::cout << drill.Summary() << "\n";
  EXPECT_THAT(drill.Failures(), testing::IsEmpty());
  EXPECT_EQ(drill.Redialled(), 100);
  // A connect over the loopback interface takes a few round trips; a lost one would wait for a resend or a time-out.
  EXPECT_LT(drill.Slowest(), 500ms);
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
