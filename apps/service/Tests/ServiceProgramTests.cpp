/*
 * Runs the service as a separate process and checks from outside how it treats devices that join,
 * drop, redial or lack a good token, and how it starts and stops. The fixture generates a key,
 * starts the service with it and gives each device a lossy relay of its own. Everything on the
 * device side runs on the test's thread: RunUntil moves relays and devices forward, and while it
 * isn't running, no datagram passes. Most scenarios therefore alternate between an action and a
 * wait for a condition.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "apps/service/Tests/LossyRelay.h"
#include "apps/service/Tests/ServiceProcess.h"
#include "tests/sessions/RedialDrill.h"
#include "tests/sessions/TestDevice.h"
#include "tests/sessions/TestTokens.h"
#include "tests/sessions/WalkGame.h"
#include "tests/support/TestFiles.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

constexpr char kSecret[] = "a secret that only this test knows";
constexpr LinkConditions kBadLink{.RoundTrip = 150ms, .Jitter = 30ms, .LossPercent = 5};
constexpr Time kFrameTime = Time(1s) / 30;

/// The real program, requiring tokens, and devices that reach it over real UDP on a bad link, in real time.
class ServiceProgram : public testing::Test {
 protected:
  struct Phone {
    LossyRelay Relay;
    TestDevice Device;
  };

  // Makes one key pair per test. The file stays in folder_, so a restarted service has the same
  // secret key and the devices' public_key_ still fits.
  void SetUp() override {
    const std::string key_file = folder_.Path() + "/service.key";
    ServiceProcess generator({"--generate-key", key_file});
    public_key_ = generator.ReadLine();
    ASSERT_EQ(generator.ExitStatus(), 0);

    StartService();
  }

  /// On the port of the last one, if there was one.
  void StartService() {
    const std::string key_file = folder_.Path() + "/service.key";
    // Destroying the old process kills it and waits for it, which frees the port before the new
    // one binds.
    service_.reset();
    service_.emplace(std::vector<std::string>{"--listen", fmt::format("127.0.0.1:{}", port_), "--secret-key-file",
                                              key_file, "--require-token", "test"},
                     std::vector{std::string("TANDEMERE_TOKEN_KEY=") + kSecret});
    const std::string line = service_->ReadLine();
    ASSERT_THAT(line, testing::StartsWith("Listening on 127.0.0.1:"));
    port_ = Address::Parse(line.substr(line.rfind(' ') + 1)).value().Port;
  }

  // The seed is the phone's index, so each link has its own pattern of loss. Phones are held by
  // pointer, so the returned reference survives later calls.
  Phone& Add(const std::string& user_id, const std::optional<std::string>& token) {
    const auto seed = static_cast<uint32_t>(phones_.size());
    Phone& phone = *phones_.emplace_back(
        new Phone{{port_, kBadLink, seed}, {network_, {.Assets = &game_.Assets, .Config = &game_.Config}, user_id}});
    phone.Device.Setup.App.Service = phone.Relay.Entrance();
    phone.Device.Setup.App.ServicePublicKey = public_key_;
    phone.Device.Started = [](TestDevice& self) { self.Game().SendPlayerData(WalkPlayer(self.UserId())); };
    phone.Device.Playing = [this](TestDevice& self) { self.Input = WalkInput({RandomAxis(), RandomAxis()}); };
    if (token) UseToken(phone.Device.Client(), *token);
    phone.Device.Join();
    return phone;
  }

  TestDevice& AddPlayer(const std::string& user_id) { return Add(user_id, MakeToken(user_id, kSecret)).Device; }

  /// The limit is generous because the machine may be busy; a test that passes doesn't wait for it.
  bool RunUntil(const std::function<bool()>& condition, Time limit = 20s) {
    // The condition is tested before the limit. Relays are served about every millisecond, so that
    // their delays stay close to what was asked, while devices advance only by frames.
    for (const Time end = network_.Now() + limit; !condition(); std::this_thread::sleep_for(1ms)) {
      const Time now = network_.Now();
      if (now >= end) return false;
      for (const auto& phone : phones_) phone->Relay.Update();
      // Rounds down to whole frames, and the rest waits for a later pass because last_frame_ moves
      // by the same amount. After 80 ms, two frames of 33.3 ms are played and some 13 ms remain.
      const Time elapsed = (now - last_frame_) / kFrameTime * kFrameTime;
      if (elapsed == 0s) continue;
      for (const auto& phone : phones_) phone->Device.Update(elapsed);
      last_frame_ += elapsed;
    }
    return true;
  }

  void Run(Time duration) {
    // The condition never holds, so this lasts the whole duration, and the false that it ends with
    // means nothing.
    RunUntil([] { return false; }, duration);
  }

  /// Until every device plays, and then until all have the checksum of a tick that was still to come.
  bool RunUntilAllHaveChecked() {
    if (!RunUntil([&] { return std::ranges::all_of(Devices(), &TestDevice::IsPlaying); })) return false;
    int tick = 0;
    for (const TestDevice* device : Devices()) tick = std::max(tick, device->Verified().Number);
    // The next multiple of the interval above the furthest verified tick. Were the interval 10,
    // both 30 and 37 would lead to 40. No device has verified that tick yet, so having its
    // checksum proves that the device went on after this call.
    tick = (tick / kChecksumInterval + 1) * kChecksumInterval;
    return RunUntil([&] {
      return std::ranges::all_of(
          Devices(), [&](const TestDevice* device) { return device->IsPlaying() && device->Checksums.contains(tick); });
    });
  }

  std::vector<const TestDevice*> Devices() const {
    std::vector<const TestDevice*> devices;
    devices.reserve(phones_.size());
    for (const auto& phone : phones_) devices.push_back(&phone->Device);
    return devices;
  }

  // Raw values run from -65536 to 65535.
  lockstep::FP RandomAxis() { return lockstep::FP::FromRaw(static_cast<int>(random_() % (2 * 65536)) - 65536); }

  TemporaryFolder folder_;
  std::string public_key_;
  std::optional<ServiceProcess> service_;
  uint16_t port_ = 0;
  std::mt19937 random_{3};
  UdpNetwork network_;
  Time last_frame_ = network_.Now();
  WalkGame game_;
  // Devices point into game_, so they are declared after it and destroyed before it.
  std::vector<std::unique_ptr<Phone>> phones_;
};

TEST_F(ServiceProgram, KeepsClientsInStepThroughJoinsDropsRejoinsAndJunkAndStopsCleanly) {
  TestDevice& ada = AddPlayer("ada");
  // The others join only once ada plays, so they enter a session that is already running.
  ASSERT_TRUE(RunUntil([&] { return ada.IsPlaying(); }));
  TestDevice& bo = AddPlayer("bo");
  TestDevice& cy = AddPlayer("cy");
  TestDevice& di = AddPlayer("di");
  ASSERT_TRUE(RunUntilAllHaveChecked());

  // Three ways to drop out: ada leaves, bo's connection is cut, and cy's goes silent until the
  // session stalls. Only cy recovers without joining again.
  ada.Leave();
  ada.Join();
  bo.Client().Disconnect();
  bo.Join();
  cy.Client().SimulateConnectionLoss(true);
  ASSERT_TRUE(RunUntil([&] { return cy.Session().IsStalling(); }));
  cy.Client().SimulateConnectionLoss(false);
  const LossyRelay stranger(port_, {}, 0);
  // Sizes go from 1 to 8925 in steps of 97. This relay has no client, so the junk comes from an
  // address that the service has no session with.
  for (size_t size = 1; size < 9000; size += 97) stranger.Inject(Bytes(size, static_cast<uint8_t>(size)));
  ASSERT_TRUE(RunUntil([&] { return ada.IsPlaying() && bo.IsPlaying() && !cy.Session().IsStalling(); }));
  Run(1s);
  ASSERT_TRUE(RunUntilAllHaveChecked());

  EXPECT_EQ(FindDisagreement(Devices()), "");
  EXPECT_EQ(ada.Resyncs, 1);
  EXPECT_EQ(bo.Resyncs, 2);
  for (const TestDevice* device : Devices()) {
    EXPECT_GT(device->Session().ResimulatedTicks(), 60);
    // Looks up each player's walker in di's state, so that it also shows that everyone's input
    // reached another device.
    EXPECT_NE(WalkerOf(di.Verified(), device->Player()).X, 0);
  }
  // Finding the user id shows that the search works on this traffic, which gives weight to not
  // finding the token below.
  EXPECT_THAT(phones_[0]->Relay.Traffic, testing::HasSubstr("ada"));
  EXPECT_THAT(phones_[0]->Relay.Traffic, testing::Not(testing::HasSubstr(MakeToken("ada", kSecret).substr(0, 20))));

  service_->Signal(SIGTERM);
  EXPECT_EQ(service_->ExitStatus(), 0);
  EXPECT_EQ(service_->ReadLine(), "");
  // The farewell is sent once, so the link may lose it for some.
  EXPECT_TRUE(RunUntil(
      [&] { return std::ranges::count(Devices(), DisconnectCause::ServiceStopped, &TestDevice::LastDisconnect) > 0; }));
}

TEST_F(ServiceProgram, SendsAClientOfAFullRoomAtMost25KilobytesASecond) {
  for (int user = 0; user < kMaxPlayers; ++user) AddPlayer(std::to_string(user));
  ASSERT_TRUE(RunUntilAllHaveChecked());
  // Reset only after everyone is in step, so that the cost of joining is left out.
  for (const auto& phone : phones_) phone->Relay.BytesToClient = 0;
  const Time start = network_.Now();
  Run(3s);

  size_t total = 0;
  for (const auto& phone : phones_) total += phone->Relay.BytesToClient;
  // An average over clients and time. Were there 4 players, 240,000 bytes in 3 s would give 20,000
  // each.
  const auto per_second = static_cast<int>(Time(1s) * total / kMaxPlayers / (network_.Now() - start));
  RecordProperty("bytes a second", per_second);
  EXPECT_LE(per_second, 25'000);
  ASSERT_TRUE(RunUntilAllHaveChecked());
  EXPECT_EQ(FindDisagreement(Devices()), "");
}

TEST_F(ServiceProgram, ADeviceGetsBackInAtOnceAfterTheServiceRestartsOnItsAddress) {
  TestDevice& ada = AddPlayer("ada");
  ASSERT_TRUE(RunUntil([&] { return ada.IsPlaying(); }));
  // SIGTERM lets the service end in its own way, whereas SIGKILL gives it no chance to tell
  // anyone.
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    service_->Signal(signal);
    service_->ExitStatus();
    StartService();
    // Whether or not it has noticed, the device dials again at once.
    ada.Client().Disconnect();
    ada.Join();
    const Time asked = network_.Now();
    ASSERT_TRUE(RunUntil([&] { return ada.IsPlaying(); }));
    // A few round trips of the bad link, with a resend or two.
    EXPECT_LT(network_.Now() - asked, 3s);
  }
}

TEST_F(ServiceProgram, ClientsThatRedialOverABadLinkGetThroughEveryTime) {
  std::vector<std::unique_ptr<LossyRelay>> relays;
  std::vector<AppSettings> apps;
  for (uint32_t seed = 0; seed < 10; ++seed) {
    const LossyRelay& relay = *relays.emplace_back(new LossyRelay(port_, kBadLink, seed));
    apps.push_back({.AppId = "open", .AppVersion = "1", .Service = relay.Entrance()});
  }
  RedialDrill drill(network_, apps, 30);
  EXPECT_TRUE(RunUntil([&] {
    // RunUntil serves only the relays in phones_, so these have to be served here.
    for (const auto& relay : relays) relay->Update();
    return drill.Step();
  }));
  std::cout << drill.Summary() << "\n";
  EXPECT_THAT(drill.Failures(), testing::IsEmpty());
  EXPECT_EQ(drill.Redialled(), 30);
  EXPECT_LT(drill.Slowest(), 3s);
}

TEST_F(ServiceProgram, RefusesAWrongExpiredOrMissingToken) {
  // Signed with another secret, expired, and absent. All three must be refused for the count to
  // reach 3.
  Add("ada", MakeToken("ada", "another secret"));
  Add("bo", MakeToken("bo", kSecret, -5s));
  Add("cy", std::nullopt);
  EXPECT_TRUE(RunUntil([&] {
    return std::ranges::count(Devices(), DisconnectCause::CustomAuthenticationFailed, &TestDevice::LastDisconnect) == 3;
  }));
}

TEST_F(ServiceProgram, KeepsItsKeyPrivateAndRefusesToStartMisconfigured) {
  const std::string key_file = folder_.Path() + "/service.key";
  struct stat status {};
  ASSERT_EQ(stat(key_file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0);

  const std::string not_a_key = folder_.Write("other.key", "not a key");
  // Among these are a key file that already exists, a port that the fixture's service holds, and a
  // demand for tokens with no key given. The environment is empty, so no key can come from there.
  const std::vector<std::string> cases[] = {
      {"--generate-key", key_file},
      {"--listen", "nowhere"},
      {"--listen", "127.0.0.1:" + std::to_string(port_)},
      {"--listen", "127.0.0.1:0", "--require-token", "test"},
      {"--listen", "127.0.0.1:0", "--secret-key-file", key_file},
      {"--listen", "127.0.0.1:0", "--secret-key-file", not_a_key, "--token-key-file", not_a_key},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    ServiceProcess process(arguments);
    // An empty line here means that the output ended without a greeting. It has to be an ASSERT,
    // since ExitStatus would wait forever for a service that did start.
    ASSERT_EQ(process.ReadLine(), "");
    EXPECT_EQ(process.ExitStatus(), 1);
  }
}

}  // namespace
}  // namespace tandemere::realtime
