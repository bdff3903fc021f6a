/*
 * Follows lines from the log calls to the two places they can end, the engine log and the host, by
 * way of a real `LogSystem` on the fixture's bridge. The cases cover origins, level switches, a
 * missing host, shutdown with a second thread still logging, and the polling helper. Level tables
 * are static, so tests that change them must put them back.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/KestryBridge/Tests/BridgeFixture.h"
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Logging/LogLooper.h"
#include "platform/core/Errors.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Gives the prefix "[Bar Foo] ": the file's stem, then the last word before the parameter list.
constexpr CallSite kFoo{"any/folder/Bar.cpp", "void Bar::Foo()"};

class LogSystemTest : public testing_support::BridgeFixture {
 protected:
  LogSystemTest() {
    container_.Inject(*system_);
    system_->StartForwarding();
  }
  // Puts the default table back in force, but doesn't undo switches changed inside a table.
  ~LogSystemTest() override { LogSystem::UpdateLogLevelDictionary(false); }

  std::vector<std::string> HostLines() const {
    std::vector<std::string> lines;
    for (const auto& event : host_.Sent<FBLogEvent>()) lines.push_back(event.Payload.Message.value());
    return lines;
  }

  // Held by pointer so that a test can destroy it before the bridge.
  std::unique_ptr<LogSystem> system_ = std::make_unique<LogSystem>();
};

// Both lines must carry this function's name, though one is written in a generic lambda and the
// other in a coroutine. The first has a value, so it is formatted and `{{}}` becomes `{}`; the
// second has none, so its braces stay.
tasks::Task<> LogFromALambdaInATask() {
  [](auto value) { TD_LOG_ERROR("{0} {{}}", value); }(true);
  TD_LOG_ERROR("{} stays");
  co_return;
}

TEST(CallSite, NamesTheBareMember) {
  // In the `Make` case the parenthesis of `void(int)` lies inside template arguments and doesn't
  // end the search. "(anonymous namespace)" is skipped whole, or its parenthesis would end the
  // search at "a".
  const std::pair<const char*, const char*> cases[] = {
      {"Receive", "Receive"},
      {"virtual void a::B::Tick() const", "Tick"},
      {"a::B::~B()", "~B"},
      {"std::function<void(int)> a::B<T>::Make(std::pair<int, int>) [with T = int]", "Make"},
      {"{anonymous}::B::Show(int)::<lambda(auto:1)> [with auto:1 = int]", "Show"},
      {"auto a::(anonymous namespace)::B::Show(int)::(anonymous class)::operator()() const", "Show"},
      {"bool operator<(const B&, const B&)", "operator"},
  };
  for (const auto& [signature, name] : cases) EXPECT_EQ((CallSite{"", signature}.MemberName()), name);
}

TEST_F(LogSystemTest, AnErrorReachesTheHostOnceWithItsOriginAndTrace) {
  LogFromALambdaInATask().Result();
  const std::string origin = "[LogSystemTests LogFromALambdaInATask] ";
  EXPECT_THAT(log_.Failures(), ElementsAre(origin + "True {}", origin + "{} stays"));
  // `Force` leaves errors to the engine log's hook. If it sent them itself as well, each would
  // arrive twice.
  EXPECT_THAT(HostLines(), ElementsAre(StartsWith("[EngineError] " + origin + "True {}\n"), ::testing::_));
}

TEST_F(LogSystemTest, OnlyFailuresOfTheEngineAreForwarded) {
  core::Log::Warning("careful");
  std::thread([] { core::Log::Exception(core::ArgumentError("bad")); }).join();
  EXPECT_THAT(HostLines(), ElementsAre(StartsWith("[EngineException] ArgumentError: bad\n")));
}

TEST_F(LogSystemTest, WarningsNeedVerboseLoggingOrForce) {
  LogSystem::Execute(LogValue("off"), LogType::Warning, kFoo);
  LogSystem::Force(LogType::Warning, LogValue("forced"), kFoo);
  EXPECT_FALSE(LogSystem::IsLogTypeEnabled(LogType::Warning));
  LogSystem::Execute(LogValue("host only"), LogType::Assert, kFoo);
  LogSystem::UpdateLogLevelDictionary(true);
  // An exception gets no origin. The host receives its `what()`, while the engine log receives the
  // description with the type's name.
  LogSystem::Execute(LogValue(core::ArgumentError("bad")), LogType::Warning, kFoo);

  EXPECT_THAT(HostLines(), ElementsAre("[Bar Foo] forced", "[Bar Foo] host only", "bad"));
  EXPECT_THAT(log_.Lines(LogType::Warning), ElementsAre("[Bar Foo] forced", "ArgumentError: bad"));
  EXPECT_THAT(log_.Lines(LogType::Assert), IsEmpty());
  // The levels run from 0 to 4, so 5 is the first unknown one.
  EXPECT_THROW(LogSystem::Force(LogType{5}, LogValue("x"), kFoo), core::OutOfRangeError);
}

TEST_F(LogSystemTest, ASwitchStaysWithItsTable) {
  // Runs once the default table is in force again. With the verbose table in force it would switch
  // off the wrong entry.
  const core::ScopeExit restore([] { LogSystem::SetLogTypeEnabled(LogType::Log, false); });
  LogSystem::SetLogTypeEnabled(LogType::Log, true);
  LogSystem::UpdateLogLevelDictionary(true);
  LogSystem::UpdateLogLevelDictionary(false);
  EXPECT_TRUE(LogSystem::IsLogTypeEnabled(LogType::Log));
}

TEST_F(LogSystemTest, WithoutAHostALineIsWrittenOnceAndGoesNowhere) {
  bridge_->Dispose();
  LogSystem::Execute(LogValue("x"), LogType::Error, kFoo);
  LogSystem::Execute(LogValue("x"), LogType::Assert, kFoo);
  // The failed send is swallowed; logging it would add a second failure here.
  EXPECT_THAT(log_.Failures(), ElementsAre("[Bar Foo] x"));
  EXPECT_THAT(HostLines(), IsEmpty());
}

TEST_F(LogSystemTest, AnotherThreadMayLogWhileTheClientShutsDown) {
  std::jthread logger([](std::stop_token stop) {
    while (!stop.stop_requested()) LogSystem::Execute(LogValue("x"), LogType::Assert, kFoo);
  });
  while (host_.Envelopes().empty()) std::this_thread::yield();
  bridge_->Dispose();
  // Returns once sends in progress have ended; later calls on the other thread find no instance.
  system_.reset();
  const size_t sent = host_.Envelopes().size();
  // With the bridge working again, a line that still got through would raise the count.
  bridge_->Initialize();
  // Assigning an empty `jthread` stops and joins the old one, so the count below is final.
  logger = {};
  EXPECT_EQ(host_.Envelopes().size(), sent);
}

TEST_F(LogSystemTest, ALooperWarnsAtIntervalsAndThenGivesUp) {
  LogSystem::UpdateLogLevelDictionary(true);
  core::FrameClock clock;
  int breaks = 0;
  LogLooper looper(
      clock, [] { return true; }, "still waiting", 2, 2, [&breaks](LogLooper) { ++breaks; });
  // Counting from 0, 2.0 is not yet over the interval and 2.5 warns and restarts it. At 4.5
  // exactly 2 have passed, which is silent again; at 5 the second warning reaches the break count.
  for (const double now : {2.0, 2.5, 4.5}) {
    clock.Now = now;
    EXPECT_TRUE(looper.Check());
  }
  EXPECT_THAT(HostLines(), ElementsAre("[LogLooper Check] still waiting"));
  clock.Now = 5;
  EXPECT_FALSE(looper.Check());
  EXPECT_EQ(breaks, 1);
}

}  // namespace
}  // namespace tandemere::client
