/*
 * Takes each client through a cycle of dialing, joining a room, disconnecting and pausing, until
 * its list of pauses is used up. The outer constructor builds the drivers and then deals the
 * pauses out among them. Client callbacks move a driver from phase to phase, except that the end
 * of a pause is found by polling the network's clock in `Step`. Totals are gathered from the
 * drivers' own lists on request.
 */
#include "tests/sessions/RedialDrill.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/realtime/protocol/Limits.h"

namespace tandemere::testing_support {

using namespace realtime;

class RedialDrill::Driver final : private RealtimeCallbacks {
 public:
  Driver(Network& network, AppSettings app, std::string user_id) : network_(network), client_(network) {
    app_ = std::move(app);
    client_.AuthValues.UserId = std::move(user_id);
    client_.AddCallbackTarget(*this);
    began_ = network_.Now();
    client_.ConnectUsingSettings(app_);
  }

  std::vector<int> PauseFrames;
  std::vector<Time> DialTimes;
  std::vector<std::string> Failures;

  bool Step() {
    client_.Service();
    const Time now = network_.Now();
    // `round_` is a valid index here, because `OnConnectedToMaster` ends the drill instead of
    // joining once it equals the number of pauses. A pause of 0 frames can end in the very step
    // that began it.
    if (now_ == Phase::Pausing && now - began_ >= TimeOfTick(PauseFrames[round_])) {
      now_ = Phase::Dialing;
      began_ = now;
      ++round_;
      client_.ConnectUsingSettings(app_);
    }
    return now_ == Phase::Done;
  }

 private:
  enum class Phase : uint8_t { Dialing, Joining, Pausing, Done };

  void OnConnectedToMaster() override {
    if (now_ != Phase::Dialing) return;
    // Round 0 is the first dial and no redial, so it is not timed.
    if (round_ > 0) DialTimes.push_back(network_.Now() - began_);
    if (round_ == PauseFrames.size()) {
      now_ = Phase::Done;
      return;
    }
    now_ = Phase::Joining;
    client_.JoinOrCreateRoom({"plaza"});
  }

  void OnRoomJoined() override {
    if (now_ != Phase::Joining) return;
    client_.Disconnect();
    now_ = Phase::Pausing;
    began_ = network_.Now();
  }

  void OnDisconnected(DisconnectCause cause) override {
    // Its own disconnect is told of in the next service call, which may come after the pause.
    if (cause == DisconnectCause::ByClientLogic) return;
    // `began_` is left alone, so a redial's time includes its failed attempts.
    Failures.push_back(fmt::format("{} in round {}: {}", client_.UserId(), round_, ToString(cause)));
    if (now_ == Phase::Joining) now_ = Phase::Dialing;
    if (now_ == Phase::Dialing) client_.ConnectUsingSettings(app_);
  }

  Network& network_;
  RealtimeClient client_;
  AppSettings app_;
  Phase now_ = Phase::Dialing;
  size_t round_ = 0;
  Time began_{0};
};

RedialDrill::RedialDrill(Network& network, const std::vector<AppSettings>& apps, int redials, int most_frames)
    : redials_(redials) {
  for (size_t index = 0; index < apps.size(); ++index) {
    drivers_.push_back(std::make_unique<Driver>(network, apps[index], fmt::format("redialer{}", index)));
  }
  for (int redial = 0; redial < redials; ++redial) {
    // Five redials with `most_frames` 60 get pauses of 0, 15, 30, 45 and 60; two drivers would
    // take 0, 30, 60 and 15, 45. A lone redial gets 0, as the division would be by zero.
    drivers_[redial % drivers_.size()]->PauseFrames.push_back(redials > 1 ? redial * most_frames / (redials - 1) : 0);
  }
}

RedialDrill::~RedialDrill() = default;

bool RedialDrill::Step() {
  bool done = true;
  // The driver's step stands before `done`, so that one unfinished driver does not keep the later
  // ones from being serviced.
  for (const auto& driver : drivers_) done = driver->Step() && done;
  return done;
}

std::vector<std::string> RedialDrill::Failures() const {
  std::vector<std::string> failures;
  for (const auto& driver : drivers_) failures.insert(failures.end(), driver->Failures.begin(), driver->Failures.end());
  return failures;
}

size_t RedialDrill::Redialled() const {
  size_t count = 0;
  for (const auto& driver : drivers_) count += driver->DialTimes.size();
  return count;
}

Time RedialDrill::Slowest() const {
  Time slowest{0};
  for (const auto& driver : drivers_) {
    for (const Time taken : driver->DialTimes) slowest = std::max(slowest, taken);
  }
  return slowest;
}

std::string RedialDrill::Summary() const {
  const size_t failed = Failures().size();
  // One redial can fail several times, so the failures are capped before the unsigned subtraction,
  // which would wrap: six failures in four redials give 0 of 4.
  return fmt::format("{} of {} redials got through at once, {} failed; the slowest took {} ms",
                     redials_ - std::min<size_t>(failed, redials_), redials_, failed,
                     std::chrono::duration_cast<std::chrono::milliseconds>(Slowest()).count());
}

}  // namespace tandemere::testing_support
