#pragma once

#include <list>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "tests/sessions/SessionHarness.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {

/// One player's device in an `OnlineGame`.
class OnlinePlayer {
 public:
  OnlinePlayer(testing_support::TestDevice& device, const RuntimePlayer& record);

  testing_support::TestDevice& Device() const { return device_; }
  const sim::Frame& Frame() const { return sim::Frame::Of(device_.Verified()); }
  /// Whether the device plays, and its verified frame has its player's character.
  bool HasArrived() const;

  /// Both hold until they are changed.
  void Steer(FPVector2 direction);
  void Hold(InputButtons buttons, bool down = true);
  /// Throws for a command that the session refuses.
  void Send(const Command& command);

  /// Starts keeping the events of class `E` that the device is handed; the list lasts as long as the player.
  template <class E>
  const std::vector<E>& Listen() {
    auto heard = std::make_shared<std::vector<E>>();
    listeners_.push_back([heard](const EventBase& event) {
      if (event.Id == E::kId) heard->push_back(static_cast<const E&>(event));
    });
    return *heard;
  }

 private:
  testing_support::TestDevice& device_;
  Input input_;
  std::vector<std::function<void(const EventBase&)>> listeners_;
};

/// The shipped game, played by real sessions through the real service, in simulated time and over a link with 150 ms of
/// delay, jitter and loss.
class OnlineGame {
 public:
  explicit OnlineGame(const HeadlessOptions& options = {});

  /// The player begins to join when time next passes.
  OnlinePlayer& StartJoining(const RuntimePlayer& record);
  /// Lets time pass until the player has arrived, and throws if they don't. All but the first start from a snapshot.
  OnlinePlayer& Join(const RuntimePlayer& record);
  OnlinePlayer& Join(const std::string& account_id) { return Join(HeadlessGame::PlayerNamed(account_id)); }

  testing_support::SessionHarness& Room() { return room_; }
  void Run(realtime::Time duration) { room_.Run(duration); }
  bool RunUntil(const std::function<bool()>& done, realtime::Time limit = std::chrono::seconds(10)) {
    return room_.RunUntil(done, limit);
  }
  /// Whether all checksums so far are equal, although some device has mispredicted and rolled back.
  testing::AssertionResult Agrees() const;

 private:
  std::shared_ptr<const AssetDatabase> assets_;
  RuntimeConfig config_;
  std::list<OnlinePlayer> players_;
  testing_support::SessionHarness room_;
};

}  // namespace tandemere::sim
