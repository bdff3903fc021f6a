/*
 * Chains the client's callbacks into a game: `Join` connects, reaching the master server asks for
 * the room, and entering the room starts the session. `Update` drives it all and must be called
 * regularly. The session's callbacks are recorded in public fields or passed on to the test's
 * hooks.
 */
#include "tests/sessions/TestDevice.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/Errors.h"

namespace tandemere::testing_support {

TestDevice::TestDevice(realtime::Network& network, DeviceSetup setup, std::string user_id)
    : Setup(std::move(setup)), client_(network) {
  client_.AuthValues.UserId = std::move(user_id);
  client_.AddCallbackTarget(*this);
}

void TestDevice::Join() {
  // The old session goes first; otherwise `OnRoomJoined` would start the new one on the same
  // client while the old one still existed.
  session_.reset();
  wants_room_ = true;
  // Without a new connection attempt there may be no callback to wait for, so the room is asked
  // for directly.
  if (!client_.ConnectUsingSettings(Setup.App)) OnConnectedToMaster();
}

void TestDevice::Leave() {
  // Keeps a later arrival at the master server from entering the room again.
  wants_room_ = false;
  if (session_) session_->Shutdown();
}

void TestDevice::Update(realtime::Time elapsed) {
  client_.Service();
  // The hook runs before the session's update, so input that it sets is there for the polls of
  // this frame. It may also call `Join`, which destroys the session, hence the test after it.
  if (Playing && IsPlaying()) Playing(*this);
  if (session_) session_->Update(elapsed);
}

bool TestDevice::IsPlaying() const { return session_ && session_->IsRunning() && client_.CurrentRoom(); }

lockstep::Session& TestDevice::Session() const { return core::Require(session_, "session"); }

lockstep::PlayerRef TestDevice::Player() const {
  const auto players = Game().GetLocalPlayers();
  if (players.empty()) core::ThrowMissing("local player");
  return players.front();
}

const lockstep::Frame& TestDevice::Verified() const { return core::Require(Game().Frames().Verified, "frame"); }
const lockstep::Frame& TestDevice::Predicted() const { return core::Require(Game().Frames().Predicted, "frame"); }

void TestDevice::OnConnectedToMaster() {
  // The wish is dropped only once the request is accepted; until then the next arrival at the
  // master server tries again.
  if (wants_room_ && client_.JoinOrCreateRoom(Setup.Room)) wants_room_ = false;
}

void TestDevice::OnRoomJoined() {
  session_ = lockstep::Session::StartOnline(*Setup.Assets, *Setup.Config, *this, client_, Setup.Tuning);
}

std::vector<uint8_t> TestDevice::PollInput(lockstep::SimGame&) {
  ++Polls;
  return Input;
}

void TestDevice::OnGameStarted(lockstep::SimGame&) {
  if (Started) Started(*this);
}

void TestDevice::OnEvent(const lockstep::EventBase& event) {
  if (EventDelivered) EventDelivered(event);
}

void TestDevice::OnChecksumError(lockstep::SimGame&, const lockstep::ChecksumError& error) {
  ChecksumErrors.push_back(error);
}

std::string FindDisagreement(const std::vector<const TestDevice*>& devices) {
  std::map<int, const TestDevice*> first_to_report;
  std::map<int, ptrdiff_t> playing_reporters;
  for (const TestDevice* device : devices) {
    for (const auto& [tick, checksum] : device->Checksums) {
      // Comparing with the first device that has the tick is enough, since equality carries over
      // to the others.
      const TestDevice* first = first_to_report.try_emplace(tick, device).first->second;
      if (first->Checksums.at(tick) != checksum) {
        return fmt::format("{} and {} differ at tick {}", first->UserId(), device->UserId(), tick);
      }
      if (device->IsPlaying()) ++playing_reporters[tick];
    }
  }
  const ptrdiff_t playing = std::ranges::count_if(devices, &TestDevice::IsPlaying);
  // With two devices playing, one with ticks 60 and 120 and one with only 120, the counts are 1
  // and 2, so tick 120 is shared. Devices that no longer play are compared above but not counted
  // here. If none plays, no tick counts as shared.
  const bool share_a_tick = std::ranges::any_of(playing_reporters, [&](const auto& e) { return e.second == playing; });
  return share_a_tick ? "" : "the devices have no checksum tick in common yet";
}

}  // namespace tandemere::testing_support
