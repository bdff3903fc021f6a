#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "client/Session/FlatBuffers/SessionMessages.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing_support::HostProcess;

using Clock = std::chrono::steady_clock;

constexpr auto kSamplePeriod = 125ms;
/// Every half a second.
constexpr int kSamplesAPicture = 4;
/// How long one device's digit may lag behind the other's.
constexpr auto kLeeway = 250ms;
constexpr auto kStall = 2s;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

void JoinHexagon(HostProcess& host, const std::string& account) {
  host.Handshake();
  host.Command("console logging.enable-verbose");
  const FBJoinSpaceRequest join{
      .InstanceId = "hexagon",
      .MapId = "00000000-0000-4000-8000-000000000004",
      .AccountId = account,
      .Type = SpaceType::Open,
      .Participants = {{.AccountId = "ann", .DisplayName = "Ann", .MediaStatus = {true, false}},
                       {.AccountId = "bo", .DisplayName = "Bo", .MediaStatus = {true, false}}}};
  ASSERT_EQ(host.Ask<FBJoinSpaceResponse>(join).Result, JoinSpaceResult::OK);
  // Taps "Got it" on the tutorial that a new device shows, which would hide the countdown in the pictures.
  host.Command("wait 3");
  host.Command("touch 0 down 135 130");
  host.Command("wait 0.1");
  host.Command("touch 0 up 135 130");
  host.Sync();
}

/// One host's log, read back: what its countdown showed at each of the samples that it was given.
std::vector<std::string> ShownAtSamples(const std::string& log) {
  std::vector<std::string> shown_at;
  std::string shown;
  for (const std::string_view line : core::Split(log, '\n')) {
    constexpr std::string_view kShows = "The countdown shows ";
    if (const size_t at = line.find(kShows); at != line.npos) shown = line.substr(at + kShows.size());
    if (line.find("The countdown has ended") != line.npos) shown.clear();
    // The sample's mark: the reply of the console line that follows each sample.
    if (line.find("CMD_API_Where]") != line.npos) shown_at.push_back(shown);
  }
  return shown_at;
}

// Two devices play hexagon jump through one service, and the system holds one of them up for two seconds just as its
// countdown shows "3". A quarter of a second after it goes on, both show the same digit again, and both come to "GO!".
// The pictures and the digits of each sample are left in the build's screenshots/hexagon-stall/.
TEST(Hexagon, TwoDevicesAgreeOnTheCountdownAfterOneIsHeldUpAtThree) {
  const std::filesystem::path pictures = testing_support::ScreenshotPath("hexagon-stall");
  std::filesystem::remove_all(pictures);
  std::filesystem::create_directories(pictures);
  const testing_support::ServiceProcess service;
  HostProcess ann({.Service = service.Address(), .Render = true, .Size = "270x480"});
  HostProcess bo({.Service = service.Address(), .Render = true, .Size = "270x480"});
  JoinHexagon(ann, "ann");
  JoinHexagon(bo, "bo");

  // A stopped host would take its samples up only after it goes on, so it gets none meanwhile.
  struct Sample {
    bool ToBo = true;
    Clock::time_point At;
  };
  std::vector<Sample> samples;
  std::optional<Clock::time_point> stopped;
  std::optional<Clock::time_point> resumed;
  const auto has_ended = [](const HostProcess& host) { return Contains(host.Log(), "The countdown has ended"); };
  std::optional<Clock::time_point> ended;
  const auto deadline = testing_support::Deadline(HostProcess::kPatienceSeconds);
  // On for a moment after both have ended, so that either one's last digit has samples around it.
  for (auto next = Clock::now(); Clock::now() < deadline && !(ended && Clock::now() > *ended + 2 * kLeeway);) {
    if (!ended && resumed && has_ended(ann) && has_ended(bo)) ended = Clock::now();
    if (!stopped && Contains(bo.Log(), "The countdown shows 3")) {
      bo.Process().Signal(SIGSTOP);
      stopped = Clock::now();
    } else if (stopped && !resumed && Clock::now() >= *stopped + kStall) {
      bo.Process().Signal(SIGCONT);
      resumed = Clock::now();
    }
    const Sample& sample = samples.emplace_back(Sample{!stopped || resumed, Clock::now()});
    const size_t index = samples.size() - 1;
    for (HostProcess* host : {&ann, &bo}) {
      if (host == &bo && !sample.ToBo) continue;
      if (index % kSamplesAPicture == 0) {
        const std::string name = core::Format("{0}-{1:03}.png", host == &ann ? "ann" : "bo", index);
        host->Command("screenshot " + (pictures / name).string());
      }
      host->Command("console session.where");
    }
    // So that a busy host never falls behind.
    ann.Sync();
    if (sample.ToBo) bo.Sync();
    next = std::max(next + kSamplePeriod, Clock::now());
    std::this_thread::sleep_until(next);
  }
  ASSERT_TRUE(resumed) << "Bo's countdown never showed 3.";
  for (HostProcess* host : {&ann, &bo}) {
    ASSERT_EQ(host->Finish(), 0);
    EXPECT_THAT(host->Log(), AllOf(Not(HasSubstr("[Error]")), Not(HasSubstr("[Exception]"))));
  }

  const std::vector<std::string> by_ann = ShownAtSamples(ann.Log());
  const std::vector<std::string> bos_own = ShownAtSamples(bo.Log());
  ASSERT_EQ(by_ann.size(), samples.size());
  std::vector<std::optional<std::string>> by_bo;
  for (size_t i = 0, taken = 0; i < samples.size(); ++i) {
    by_bo.push_back(samples[i].ToBo ? std::optional(bos_own.at(taken++)) : std::nullopt);
  }
  // What Bo's screen showed at each sample: while he is stopped, it keeps the "3" that stopped him. His last sample
  // before the stop may have been taken up just before the "3" came, so Ann's "3" there is near only this one.
  std::vector<std::string> bos_screen;
  bos_screen.reserve(by_bo.size());
  for (const auto& shown : by_bo) bos_screen.push_back(shown.value_or("3"));
  // Within the leeway, or at the sample before or after: a busy host takes a sample up a frame or two late, and the
  // samples are never finer than its frames.
  const auto is_shown_near = [&](const auto& shown, size_t i, const std::string& digit) {
    for (size_t j = 0; j < samples.size(); ++j) {
      const bool is_near = std::chrono::abs(samples[j].At - samples[i].At) <= kLeeway || j + 1 == i || j == i + 1;
      if (is_near && shown[j] == digit) return true;
    }
    return false;
  };
  std::string timeline;
  std::set<std::string> shown_by_bo_after;
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(samples[i].At - samples.front().At);
    timeline += core::Format("{0} {1} ms: {2} | {3}\n", i, at.count(), by_ann[i], by_bo[i].value_or("(stopped)"));
    // Until a quarter of a second after he goes on, Bo's screen may still show "3".
    if (!by_bo[i] || (samples[i].At >= *stopped && samples[i].At < *resumed + kLeeway)) continue;
    if (samples[i].At > *resumed) shown_by_bo_after.insert(*by_bo[i]);
    EXPECT_TRUE(is_shown_near(by_ann, i, *by_bo[i])) << "Sample " << i << ": Bo shows " << *by_bo[i];
    EXPECT_TRUE(is_shown_near(bos_screen, i, by_ann[i])) << "Sample " << i << ": Ann shows " << by_ann[i];
  }
  EXPECT_TRUE(shown_by_bo_after.contains("GO!"));
  std::ofstream(pictures / "digits.txt") << "sample, time: Ann | Bo\n" << timeline;
  if (::testing::Test::HasFailure()) std::fputs(timeline.c_str(), stderr);
}

}  // namespace
}  // namespace tandemere::client
