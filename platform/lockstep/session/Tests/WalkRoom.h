#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/sessions/SessionHarness.h"
#include "tests/sessions/WalkGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::lockstep {

using namespace std::chrono_literals;
using namespace testing_support;

/// The worst link that the game is meant to be played on.
inline constexpr realtime::LinkConditions kBadLink{.RoundTrip = 150ms, .Jitter = 30ms, .LossPercent = 5};

/// A delivered event of the walk game.
struct Heard {
  int Tick = 0;
  int Slot = 0;
  int Value = 0;

  bool operator==(const Heard&) const = default;
};

/// A room of the walk game on a bad link, whose devices send their record and remember their events.
class WalkRoom : public testing::Test {
 protected:
  explicit WalkRoom(realtime::ServiceConfig service = {})
      : room_(game_.Assets, game_.Config, kBadLink, 1, std::move(service)) {}

  TestDevice& Add(const std::string& user_id, int frames_per_second = 30) {
    TestDevice& device = room_.Add(user_id, frames_per_second);
    device.Started = [](TestDevice& self) { self.Game().SendPlayerData(WalkPlayer(self.UserId())); };
    device.EventDelivered = [this, &device](const EventBase& base) {
      const auto& event = static_cast<const WalkEvent&>(base);
      heard_[{&device, WalkEventId(event.Id)}].push_back({event.Tick, event.Player.Slot(), event.Value});
    };
    return device;
  }

  /// Returns when the device plays and its clock has settled.
  TestDevice& AddPlaying(const std::string& user_id, int frames_per_second = 30) {
    TestDevice& device = Add(user_id, frames_per_second);
    EXPECT_TRUE(room_.RunUntil([&] { return device.IsPlaying(); }));
    room_.Run(2s);
    return device;
  }

  const std::vector<Heard>& HeardBy(const TestDevice& device, WalkEventId id) { return heard_[{&device, id}]; }

  /// The account of a slot's record as a device has it, or "none".
  static std::string AccountOf(const TestDevice& device, int slot) {
    const RuntimePlayer* record = device.Verified().GetPlayerData(PlayerRef::FromSlot(slot));
    return record ? static_cast<const WalkPlayer*>(record)->Account : "none";
  }

  LogCapture log_;
  WalkGame game_;
  std::map<std::pair<const TestDevice*, WalkEventId>, std::vector<Heard>> heard_;
  SessionHarness room_;
};

}  // namespace tandemere::lockstep
