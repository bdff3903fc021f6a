/*
 * Connects each player's input, commands and events to a TestDevice, while one SessionHarness
 * moves time for all of them. Steering and holding only replace the device's input; its effect can
 * be seen once Run or RunUntil lets time pass. Join is StartJoining followed by a wait for
 * HasArrived, and Agrees judges the room afterwards.
 */
#include "tests/simulation/OnlineGame.h"

#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using testing_support::TestDevice;

constexpr realtime::LinkConditions kBadLink{.RoundTrip = 150ms, .Jitter = 30ms, .LossPercent = 5};

}  // namespace

// The event callback captures `this`, so a player must stay at its address; `OnlineGame` keeps
// them in a `std::list` for that. The record is captured by value, because the caller's may be
// gone when the device starts.
OnlinePlayer::OnlinePlayer(TestDevice& device, const RuntimePlayer& record) : device_(device) {
  device.Started = [record](TestDevice& self) { self.Game().SendPlayerData(record); };
  device.EventDelivered = [this](const EventBase& event) {
    for (const auto& listener : listeners_) listener(event);
  };
}

bool OnlinePlayer::HasArrived() const {
  if (!device_.IsPlaying()) return false;
  // With a controller of its own, the player has arrived once that controls an entity; without
  // one, the entity is looked up by player.
  const auto own = PlayerControllerExtensions::TryGetLocalPlayerController(Frame());
  return own ? own->Controller.HasControlledEntity(Frame())
             : FrameExtensions::TryGetEntityByPlayer(Frame(), device_.Player()).has_value();
}

void OnlinePlayer::Steer(FPVector2 direction) {
  input_.Direction = direction;
  device_.Input = input_.ToByteArray();
}

void OnlinePlayer::Hold(InputButtons buttons, bool down) {
  SetButtons(input_, buttons, down);
  device_.Input = input_.ToByteArray();
}

void OnlinePlayer::Send(const Command& command) {
  if (!device_.Game().SendCommand(command)) throw core::InvalidOperationError("The session refused the command");
}

OnlineGame::OnlineGame(const HeadlessOptions& options)
    : assets_(options.LoadAssets()), config_(options.ToConfig()), room_(*assets_, config_, kBadLink) {}

OnlinePlayer& OnlineGame::StartJoining(const RuntimePlayer& record) {
  return players_.emplace_back(room_.Add(record.AccountID.value()), record);
}

OnlinePlayer& OnlineGame::Join(const RuntimePlayer& record) {
  OnlinePlayer& player = StartJoining(record);
  if (!RunUntil([&] { return player.HasArrived(); })) {
    throw core::InvalidOperationError(*record.AccountID + " didn't arrive");
  }
  return player;
}

testing::AssertionResult OnlineGame::Agrees() const {
  if (const std::string fault = room_.FindDisagreement(); !fault.empty()) return testing::AssertionFailure() << fault;
  // Equal checksums prove little if no prediction was ever wrong, so one playing device must have
  // simulated ticks again. Without players this fails.
  const bool rolled_back = std::ranges::any_of(players_, [](const OnlinePlayer& player) {
    return player.Device().IsPlaying() && player.Device().Session().ResimulatedTicks() > 0;
  });
  return rolled_back ? testing::AssertionSuccess() : testing::AssertionFailure() << "No device ever rolled back";
}

}  // namespace tandemere::sim
