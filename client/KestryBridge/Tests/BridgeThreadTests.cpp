// These need no engine, so that they can also be built alone under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <thread>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Shell/Logging/LogSystem.h"
#include "platform/di/Binder.h"
#include "tests/client/RecordingHost.h"

namespace tandemere::client {
namespace {

using testing_support::RecordingHost;

/// Records like a `RecordingHost`, but first runs `OnLogEvent` on the thread that sends a log event.
struct ReactingHost final : HostCommunicator {
  RecordingHost Record;
  // Has to be set before the first log event, since calling an empty `std::function` throws.
  std::function<void()> OnLogEvent;

  void Send(std::span<const uint8_t> bytes) override {
    const MessageEnvelope envelope({bytes.begin(), bytes.end()});
    // The reaction runs before the event is recorded and inside the sender's call, so whoever logs
    // waits for it.
    if (envelope.PayloadType() == MessagePayload::tandemere_v1_logging_log_crash_LogEvent) OnLogEvent();
    Record.Send(bytes);
  }
};

/// The bridge and the log system, created and destroyed as a client does it.
class BareClient {
 public:
  explicit BareClient(HostCommunicator& host) {
    // The container holds only a pointer, so the host has to outlive the client.
    container_.Bind<HostCommunicator>().FromInstance(&host);
    container_.Bind<KestryBridgeSystem>().WithInterfaces().Eager();
    // Eager, because the tests never ask for the log system, and without it no log event would
    // reach the host.
    container_.Bind<LogSystem>().Eager().OnInstantiated(&LogSystem::StartForwarding);
    container_.Build();
    container_.Initialize();
  }

  KestryBridgeSystem& Bridge() { return container_.Resolve<KestryBridgeSystem>(); }

 private:
  di::Container container_;
};

// Logging must not make the drain wait for another thread's log event. That thread is inside the
// host's `Send`, waiting for the drain to end, so if the drain waited for it in turn, the test
// would hang.
TEST(BridgeThreads, AHostMayAnswerAnotherThreadsLogEventWhileASubscriberLogs) {
  std::latch forwarding(1);
  ReactingHost host;
  host.OnLogEvent = [&, main_thread = std::this_thread::get_id()] {
    // The drain logs on the main thread, and its event must not react: a second `count_down` would
    // take the latch below zero, which is undefined.
    if (std::this_thread::get_id() == main_thread) return;
    forwarding.count_down();
    RecordingHost::Deliver(FBSetSimAppConfigRequest{"app"});  // Waits until the drain has ended.
  };
  BareClient client(host);
  std::jthread logger;
  const auto failing = client.Bridge().SubscribeToTask<FBSetEngineConfigRequest>([&](const auto&, const RequestId&) {
    logger = std::jthread([] { core::Log::Error("from another thread"); });
    // Holds the drain until the other thread is inside the host's `Send`, so that the exception
    // below is logged during that call.
    forwarding.wait();
    throw core::ArgumentError("from the drain");
  });
  bool delivered = false;
  const auto noting = client.Bridge().SubscribeToTask<FBSetSimAppConfigRequest>(
      [&](const auto&, const RequestId&) { delivered = true; });

  RecordingHost::Deliver(FBSetEngineConfigRequest{});
  client.Bridge().Tick();
  // The delivery on that thread finishes only after the drain, so its envelope is certain to be
  // queued once the thread has joined.
  logger.join();
  EXPECT_EQ(host.Record.Sent<FBErrorResponse>().size(), 1u);
  // The envelope came too late for the first `Tick` and is left for the second.
  EXPECT_FALSE(delivered);
  client.Bridge().Tick();
  EXPECT_TRUE(delivered);
}

TEST(BridgeThreads, EveryRequestIsAnsweredOnceAndInOrderWhileThreadsLogAndClientsComeAndGo) {
  constexpr int kThreads = 4;
  constexpr int kRequestsEach = 400;
  constexpr int kRequestsPerFault = 50;
  ReactingHost host;
  // Makes the host call back into the bridge from within a send, on whichever thread happened to
  // log.
  host.OnLogEvent = [] { RecordingHost::Deliver(FBErrorResponse{"ignored"}); };

  std::atomic<int> running = kThreads;
  const auto deliver_and_log = [&running](int thread) {
    for (int index = 0; index < kRequestsEach; ++index) {
      RecordingHost::Deliver(FBSetSimAppConfigRequest{std::to_string(thread)}, std::to_string(index));
      LogSystem::Execute(LogValue("for the host only"), LogType::Assert, CallSite{__FILE__, "Test"});
      if (index % kRequestsPerFault == 0) RecordingHost::Deliver(std::vector<uint8_t>(1));  // Logs an error.
      std::this_thread::yield();
    }
    // Comes after the thread's last delivery, so a count of zero means that nothing more will
    // arrive from the threads.
    --running;
  };
  std::vector<std::jthread> threads;
  // Lives outside the loop because each thread's numbering goes on from one client to the next.
  std::map<std::string, int> served;
  for (bool last = false; !last;) {
    // Read before the client drains. If it were read after `Tick`, a thread could deliver and
    // finish in between, and its last envelopes would never be served.
    last = running == 0;
    // Each round creates and destroys a client while the threads go on. Envelopes that arrive
    // between two clients have to wait for the next one, or the totals below would fall short.
    BareClient client(host);
    const auto answering =
        client.Bridge().SubscribeToTask<FBSetSimAppConfigRequest>([&](const auto& request, const RequestId& id) {
          // A thread uses its index as the id, so the count of its served requests is the id that
          // must come next. This checks the order within a thread, not between threads. The count
          // rises before the throw below, so a fault does not shift it.
          const int expected = served[*request.SimAppId]++;
          EXPECT_EQ(id->ToString(), std::to_string(expected));
          if (expected % kRequestsPerFault == 0) throw core::ArgumentError("a subscriber fails");
          client.Bridge().SendResponseToNative(FBSetSimAppConfigResponse{}, id);
        });
    while (threads.size() < kThreads) threads.emplace_back(deliver_and_log, static_cast<int>(threads.size()));
    client.Bridge().Tick();
  }

  // 4 threads with 400 requests make 1600, of which every fiftieth fails: 32 error responses and
  // 1568 ordinary ones.
  constexpr size_t kFaults = kThreads * kRequestsEach / kRequestsPerFault;
  EXPECT_EQ(host.Record.Sent<FBErrorResponse>().size(), kFaults);
  EXPECT_EQ(host.Record.Sent<FBSetSimAppConfigResponse>().size(), kThreads * kRequestsEach - kFaults);
}

TEST(BridgeThreads, ThreadsThatFillTheQueueGetEachRefusalAnsweredOnce) {
  constexpr int kThreads = 4;
  constexpr int kOver = 25;
  // With a limit of 4096 this is (4096 + 100) / 4 = 1049 envelopes for each thread, 4196 in all
  // and 100 too many. The division has to come out even for the totals below to hold.
  constexpr int kEach = (KestryBridgeSystem::kInboundQueueLimit + kThreads * kOver) / kThreads;
  RecordingHost host;
  BareClient client(host);
  // Needs no atomic, since the handler runs in `Tick` on the main thread.
  int served = 0;
  const auto counting =
      client.Bridge().SubscribeToTask<FBSetEngineConfigRequest>([&](const auto&, const RequestId&) { ++served; });
  {
    // The threads join at the end of this block, so all deliveries are over before the counts are
    // checked.
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([thread] {
        for (int index = 0; index < kEach; ++index) {
          RecordingHost::Deliver(FBSetEngineConfigRequest{}, std::to_string(thread) + "-" + std::to_string(index));
        }
      });
    }
  }
  // Refusals on different threads may overlap, and one must not be mistaken for a delivery made
  // from inside another, which would go unanswered.
  EXPECT_EQ(host.Sent<FBErrorResponse>().size(), static_cast<size_t>(kThreads * kOver));
  client.Bridge().Tick();
  EXPECT_EQ(served, static_cast<int>(KestryBridgeSystem::kInboundQueueLimit));
}

}  // namespace
}  // namespace tandemere::client
