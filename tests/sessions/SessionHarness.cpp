/*
 * Plays service, network and devices on one thread against the network's simulated clock, which
 * moves only in `Step`. Each step advances the network, then updates the service, then the devices
 * whose next frame is due. `Run` repeats steps, and the `RunUntil` methods build on `Run`.
 */
#include "tests/sessions/SessionHarness.h"

#include <algorithm>

namespace tandemere::testing_support {
namespace {

/// The service runs once a step, about as often as the real one wakes up. A tick is four steps.
constexpr int kStepsPerTick = 4;
constexpr realtime::Time kStep = realtime::TimeOfTick(1) / kStepsPerTick;

}  // namespace

SessionHarness::SessionHarness(const lockstep::AssetDatabase& assets, const lockstep::RuntimeConfig& config,
                               realtime::LinkConditions link, uint64_t seed, realtime::ServiceConfig service)
    : Setup{.Assets = &assets, .Config = &config}, network_(seed, link) {
  // The key is read before `service` is moved away, and the address is filled in below once the
  // service listens. Devices copy `Setup`, so both must be there before the first `Add`.
  if (service.Keys) Setup.App.ServicePublicKey = service.Keys->SealingKey.PublicText();
  service_ = realtime::RealtimeService::TryListen(network_, std::move(service));
  Setup.App.Service = service_->ListeningOn();
}

TestDevice& SessionHarness::Add(std::string user_id, int frames_per_second) {
  auto device = std::make_unique<TestDevice>(network_, Setup, std::move(user_id));
  device->Join();
  // The offset grows by one step per device and stays below one frame: the third device at 30
  // frames a second starts two steps, about 8 ms, from now.
  const Time frame_time = Time(std::chrono::seconds(1)) / frames_per_second;
  // Real devices don't draw in step with each other.
  const Time first_frame = network_.Now() + kStep * std::ssize(devices_) % frame_time;
  devices_.push_back({std::move(device), network_.LastPort(), frame_time, network_.Now(), first_frame});
  return *devices_.back().Device;
}

void SessionHarness::Remove(const TestDevice& device) {
  // Cutting the link first keeps whatever the device sends while it is destroyed from reaching the
  // service.
  SetPartitioned(device, true);
  devices_.erase(Find(device));
}

void SessionHarness::SetPartitioned(const TestDevice& device, bool partitioned) {
  network_.SetPartitioned(Find(device)->Port, partitioned);
}

void SessionHarness::Run(Time duration) {
  // Time passes in whole steps, so 10 ms takes three steps of about 4.2 ms.
  for (const Time end = network_.Now() + duration; network_.Now() < end;) Step();
}

bool SessionHarness::RunUntil(const std::function<bool()>& condition, Time limit) {
  // The condition is tested before any time passes and once more at the limit, where it still wins
  // over the timeout.
  for (const Time end = network_.Now() + limit; !condition(); Run(kStepsPerTick * kStep)) {
    if (network_.Now() >= end) return false;
  }
  return true;
}

bool SessionHarness::RunUntilAllPlay() {
  return RunUntil([this] { return std::ranges::all_of(devices_, &TestDevice::IsPlaying, &Entry::Device); });
}

std::string SessionHarness::FindDisagreement() const {
  std::vector<const TestDevice*> devices;
  for (const Entry& entry : devices_) devices.push_back(entry.Device.get());
  return testing_support::FindDisagreement(devices);
}

uint64_t SessionHarness::BytesSentTo(const TestDevice& device) const {
  return network_.BytesSentTo(Find(device)->Port);
}

std::list<SessionHarness::Entry>::const_iterator SessionHarness::Find(const TestDevice& device) const {
  // Callers dereference the result, so the device must be one that `Add` returned and that has not
  // been removed.
  return std::ranges::find_if(devices_, [&](const Entry& entry) { return entry.Device.get() == &device; });
}

void SessionHarness::Step() {
  network_.Advance(kStep);
  service_->Update();
  const Time now = network_.Now();
  for (Entry& entry : devices_) {
    if (now < entry.NextFrame) continue;
    // Counted from the due time and not from `now`, so that rounding up to a step does not slow
    // the frame rate. The device is still told the time that really passed.
    entry.NextFrame += entry.FrameTime;
    entry.Device->Update(now - std::exchange(entry.LastFrame, now));
  }
}

}  // namespace tandemere::testing_support
