/*
 * Fills a room up to `kMaxPlayers` and checks how many bytes one client is sent, and whether all
 * verified worlds still agree after a long run of disturbances. The tests move the room on in
 * steps of time, while hooks on the devices supply input and commands. All chance comes from the
 * fixture's one generator, so an added or removed draw changes everything after it.
 */
#include <random>

#include "platform/lockstep/session/Tests/WalkRoom.h"

namespace tandemere::lockstep {
namespace {

using realtime::Time;

#ifdef __SANITIZE_ADDRESS__
// Sanitized code is some twenty times slower, and the first minutes already take every path.
constexpr int kLongRunSeconds = 120;
#else
constexpr int kLongRunSeconds = 600;
#endif

class FullRoom : public WalkRoom {
 protected:
  // Answers 0 to `count` - 1; `count` must not be 0.
  int Random(int count) { return static_cast<int>(random_() % count); }

  /// Anywhere in the square, so that both axes change in all their bits: the worst case for the encoding.
  Bytes RandomInput() {
    // Raw values run from -65536 to 65535, which is 2^17 of them: 17 random bits an axis, 34 for
    // both.
    const auto axis = [this] { return FP::FromRaw(Random(2 * 65536) - 65536); };
    return WalkInput({axis(), axis()}, Random(10) == 0);
  }

  std::mt19937 random_{7};
};

TEST_F(FullRoom, SixtyFourRestlessSticksCostAClientAtMost25KilobytesASecond) {
  std::vector<TestDevice*> devices;
  devices.reserve(kMaxPlayers);
  for (int user = 0; user < kMaxPlayers; ++user) devices.push_back(&room_.Add(std::to_string(user), 30));
  ASSERT_TRUE(room_.RunUntilAllPlay());
  for (TestDevice* device : devices) device->Playing = [this](TestDevice& self) { self.Input = RandomInput(); };
  room_.Run(1s);

  const uint64_t before = room_.BytesSentTo(*devices[0]);
  room_.Run(5s);
  const uint64_t per_second = (room_.BytesSentTo(*devices[0]) - before) / 5;
  RecordProperty("bytes a second", static_cast<int>(per_second));
  EXPECT_LE(per_second, 25'000);
  // 64 sticks, 30 changes a second and 4 whole bytes each make 7680. Without this bound a silent
  // room would pass the upper one.
  EXPECT_GE(per_second, 64 * 30 * 4) << "the sticks' 34 random bits must really have been sent";
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(FullRoom, SixtyFourClientsAgreeAfterTenMinutesOfJoinsDropsAndRejoins) {
  room_.Setup.Room.Options.PlayerTtl = 60'000;
  std::vector<TestDevice*> devices;
  std::map<TestDevice*, Time> partitioned_until;
  std::set<TestDevice*> away;

  const auto add = [&] {
    // Most draw few frames a second, only to keep the test quick.
    const int frames_per_second = devices.size() == 1 ? 60 : devices.size() % 16 == 0 ? 30 : 10;
    TestDevice& device = room_.Add(std::to_string(devices.size()), frames_per_second);
    device.Started = [](TestDevice& self) { self.Game().SendPlayerData(WalkPlayer(self.UserId())); };
    device.Playing = [this](TestDevice& self) {
      if (Random(8) == 0) self.Input = RandomInput();
      if (Random(200) == 0) self.Game().SendCommand(ShoutCommand(Random(1000)));
    };
    devices.push_back(&device);
  };
  const auto bring_back = [&] {
    // Whoever left in one second is back at the start of the next. The set is emptied first, so
    // nobody joins twice.
    for (TestDevice* device : std::exchange(away, {})) device->Join();
    for (TestDevice* device : devices) {
      // A device that was never cut off gets a default time here and counts as due. One that is
      // still cut off is skipped, so it doesn't try to rejoin over a dead link.
      if (room_.Network().Now() < partitioned_until[device]) continue;
      room_.SetPartitioned(*device, false);
      if (device->Client().State() == realtime::ClientState::Disconnected) device->Join();
    }
  };
  const auto disturb = [&](TestDevice& device) {
    switch (Random(3)) {
      case 0:
        device.Leave();
        away.insert(&device);
        break;
      case 1: device.Client().Disconnect(); break;
      default:
        // Some of these only stall, and some outlast the keep-alive.
        partitioned_until[&device] = room_.Network().Now() + std::chrono::seconds(1 + Random(15));
        room_.SetPartitioned(device, true);
    }
  };

  for (int second = 0; second < kLongRunSeconds; ++second) {
    while (std::ssize(devices) < std::min(4 * (second + 1), kMaxPlayers)) add();
    bring_back();
    TestDevice& victim = *devices[Random(devices.size())];
    // In the long run the last disturbance can fall in second 574. A cut of 15 seconds then ends
    // at 589, which leaves eleven seconds to rejoin and catch up before the checks.
    if (second > 5 && second < kLongRunSeconds - 25 && second % 2 == 0 && victim.IsPlaying()) disturb(victim);
    room_.Run(1s);
  }

  EXPECT_EQ(room_.FindDisagreement(), "");
  // One second before the tick that each device must have passed below, so its checksum is there
  // to compare.
  constexpr int kLastCheckedTick = (kLongRunSeconds - 3) * kTicksPerSecond;
  int resyncs = 0;
  for (const TestDevice* device : devices) {
    SCOPED_TRACE(device->UserId());
    ASSERT_TRUE(device->IsPlaying());
    EXPECT_GT(device->Verified().Number, (kLongRunSeconds - 2) * kTicksPerSecond);
    EXPECT_EQ(device->Checksums.at(kLastCheckedTick), devices[0]->Checksums.at(kLastCheckedTick));
    EXPECT_THAT(device->ChecksumErrors, testing::IsEmpty());
    EXPECT_GT(device->Session().ResimulatedTicks(), 100);
    EXPECT_GT(WalkerOf(devices[0]->Verified(), device->Player()).Presses, kLongRunSeconds / 120);
    EXPECT_NE(WalkerOf(devices[0]->Verified(), device->Player()).X, 0);
    EXPECT_EQ(AccountOf(*devices[0], device->Player().Slot()), device->UserId());
    resyncs += device->Resyncs;
  }
  RecordProperty("resyncs", resyncs);
  // The 63 players after the first begin from a snapshot. Rejoins must supply the rest: over 150
  // in the long run, out of 285 seconds in which a device may be disturbed.
  EXPECT_GT(resyncs, 63 + kLongRunSeconds / 4);
  EXPECT_THAT(log_.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace tandemere::lockstep
