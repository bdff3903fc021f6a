#pragma once

#include <functional>
#include <list>

#include "platform/realtime/service/RealtimeService.h"
#include "platform/realtime/transport/SeededNetwork.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::testing_support {

/// The real service and any number of devices that play one game over a seeded network, in simulated time.
///
///     SessionHarness room(assets, config, {.RoundTrip = 100ms, .LossPercent = 5});
///     TestDevice& ada = room.Add("ada");
///     ada.Started = [&](TestDevice& device) { device.Game().SendPlayerData(record); };
///     ASSERT_TRUE(room.RunUntilAllPlay());
///     ada.Input = walking;
///     room.Run(3s);
///     EXPECT_EQ(room.FindDisagreement(), "");
class SessionHarness {
 public:
  using Time = realtime::Time;

  /// The assets and the configuration must outlive the harness.
  SessionHarness(const lockstep::AssetDatabase& assets, const lockstep::RuntimeConfig& config,
                 realtime::LinkConditions link = {}, uint64_t seed = 1, realtime::ServiceConfig service = {});

  /// Given to the devices that are added from now on.
  DeviceSetup Setup;

  /// A device that begins to join when time next passes. The reference is good until the device is removed.
  TestDevice& Add(std::string user_id, int frames_per_second = 30);
  /// Destroys the device without a word to the service, as when a phone's battery dies.
  void Remove(const TestDevice& device);
  void SetPartitioned(const TestDevice& device, bool partitioned);

  void Run(Time duration);
  /// Tests the condition once a tick; false when the limit came first.
  bool RunUntil(const std::function<bool()>& condition, Time limit = std::chrono::seconds(10));
  bool RunUntilAllPlay();

  /// See the free function of this name. Checksums are taken once a second.
  std::string FindDisagreement() const;
  uint64_t BytesSentTo(const TestDevice& device) const;
  realtime::SeededNetwork& Network() { return network_; }
  realtime::RealtimeService& Service() { return *service_; }

 private:
  struct Entry {
    std::unique_ptr<TestDevice> Device;
    uint16_t Port = 0;
    Time FrameTime{0};
    Time LastFrame{0};
    Time NextFrame{0};
  };

  std::list<Entry>::const_iterator Find(const TestDevice& device) const;
  void Step();

  realtime::SeededNetwork network_;
  std::unique_ptr<realtime::RealtimeService> service_;
  std::list<Entry> devices_;
};

}  // namespace tandemere::testing_support
