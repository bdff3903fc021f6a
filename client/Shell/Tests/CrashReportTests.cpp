/*
 * Drives the client's crash reporting against a local HTTP server and compares what arrives there.
 * The fixture points the crash client at that server, a test logs errors or publishes a desync,
 * and Delivered() runs frames until the posting is over and hands back the bodies. The last three
 * tests need no server: one has several threads report at once, and two exercise the report limit
 * and the log buffer on their own.
 */
#include "client/Shell/Crash/CrashReporting.h"
#include "client/Shell/Tests/ShellTest.h"
#include "platform/runner/SimCallbacks.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

struct DataFolder {
  // NOLINTNEXTLINE(readability-identifier-naming): the fixture's member, in a base so that it is made before ShellTest.
  testing_support::TemporaryFolder data_;
};

class CrashReports : protected DataFolder, public ShellTest {
 protected:
  // The folder comes from the DataFolder base, which is complete before ShellTest starts the
  // client with its path. No Sampling is given here, and two tests count on that.
  CrashReports() : ShellTest({.DataFolder = data_.Path()}) {
    server_.Serve("/reports", testing_support::LocalHttpServer::Answer{});
    crashes_.Configure({.Endpoint = server_.Url("/reports"), .ReportsPerMinute = 3, .NumberOfLogs = 5});
    client_.Engine.RunFrames();
  }

  void ReportEverything(crash::ReportKind filter = crash::ReportKind::None) {
    // The limit of three reports a minute and the number of logs aren't repeated, yet the test of
    // the limit still expects the three from the constructor.
    crashes_.Configure({.Endpoint = server_.Url("/reports"), .Sampling = 1, .ReportFilter = filter});
  }

  /// The bodies that the endpoint has, once everything has been posted.
  std::vector<std::string> Delivered() {
    // The frames take zero seconds, so that waiting for the network doesn't use up the time that
    // the tests measure out themselves.
    EXPECT_TRUE(testing_support::PumpUntil([this] { return !crashes_.IsFlushing(); },
                                           [this] { client_.Engine.RunFrames(1, 0); }));
    std::vector<std::string> bodies;
    // These are all the requests since the server started, so a second call gives the earlier
    // bodies again along with the new ones.
    for (const auto& request : server_.Requests()) bodies.push_back(request.Body);
    return bodies;
  }

  testing_support::LocalHttpServer server_;
  crash::CrashClient& crashes_ = RootObject("Crash Reporting").Require<crash::CrashClient>();
  CrashReportClientModified& front_end_ = crashes_.Object().Require<CrashReportClientModified>();
};

TEST_F(CrashReports, ProductionSamplingAndTheKindFilterEachDropEverything) {
  // Still under the constructor's settings. The next error passes the sampling and meets the kind
  // filter instead.
  Log::Error("sampled out");
  ReportEverything(crash::ReportKind::Exception);
  Log::Error("filtered out");
  EXPECT_THAT(Delivered(), ElementsAre());
}

TEST_F(CrashReports, ErrorsAreDeliveredWithTheRecentLogUpToTheLimit) {
  ReportEverything();
  Log::Warning("just a warning");
  // With three reports a minute, errors 1 to 3 go out and 4 and 5 don't. The warning is no report
  // of its own and only shows in the log sent with error 1.
  for (int i = 1; i <= 5; ++i) Log::Error(Format("error {0}", i));
  EXPECT_THAT(Delivered(),
              ElementsAre(AllOf(HasSubstr(R"("message":"error 1")"), HasSubstr("<Warning>: just a warning")),
                          HasSubstr(R"("message":"error 2")"), HasSubstr(R"("message":"error 3")")));
}

TEST_F(CrashReports, AStackTraceIsNotReportedAgainWithinFiveSeconds) {
  ReportEverything();
  const Error error("again");
  // The steps add up to 0, 0.1, 4.1 and 6.1 seconds. The repeat at 4.1 doesn't restart the wait:
  // at 6.1 only two seconds have passed since it, but more than five since the report that was
  // sent. The counts are totals.
  for (const auto& [seconds_later, reports] : {std::pair{0.0, 1u}, {0.1, 1u}, {4.0, 1u}, {2.0, 2u}}) {
    client_.Engine.RunFrames(1, seconds_later);
    Log::Exception(error);
    EXPECT_EQ(Delivered().size(), reports) << seconds_later;
  }
}

TEST_F(CrashReports, AnErrorOfAnotherThreadIsKeptAndNotSent) {
  ReportEverything();
  pid_t thread_id = 0;
  // Joining at once ensures that thread_id is written and the error logged before either is read.
  std::thread([&] {
    thread_id = gettid();
    Log::Error("from afar");
  }).join();
  ASSERT_EQ(front_end_.BackgroundExceptions().size(), 1u);
  EXPECT_EQ(front_end_.BackgroundExceptions().back().Attributes["exception.thread"], std::to_string(thread_id));
  EXPECT_THAT(Delivered(), ElementsAre());
}

TEST_F(CrashReports, ADesyncIsDeliveredWithItsDumpWhateverTheSampling) {
  client_.Join("Home_Room");
  // Recorded before the checksum error is published, so that there is a frame for the report to
  // carry.
  client_.Resolve<runner::FrameDiffer>().Record({.FrameDump = "the frame"});
  client_.Resolve<runner::SimCallbackDispatcher>().Publish(runner::ChecksumErrorFrameDumpCallback{nullptr, 1234});
  client_.Engine.RunFor(2.1);
  // The file name joins the space's id, "me" and the 1234 of the callback.
  EXPECT_THAT(Delivered(), ElementsAre(AllOf(HasSubstr(R"("message":"desync")"), HasSubstr("the frame"),
                                             HasSubstr(R"("spaceInstanceId":"Home_Room")"),
                                             HasSubstr(R"(filename="Home_Room-me-1234.json")"))));
}

TEST_F(ShellTest, ManyThreadsMayReportAtOnceAndOnlyTheLatestReportsAreKept) {
  auto& crashes = RootObject("Crash Reporting").Require<crash::CrashClient>();
  crashes.Configure({.NumberOfLogs = 3});
  client_.Engine.RunFrames();
  crashes.Configure({.Sampling = 1});
  auto& front_end = crashes.Object().Require<CrashReportClientModified>();
  const auto report = [&front_end](int thread) {
    for (int i = 0; i < 500; ++i) front_end.SendUnhandledException({"x", Format("trace {0} {1}", thread, i)}, true);
  };
  {
    // The threads join at the end of this block, so all 1500 calls are over before the kept
    // reports are read. Meanwhile frames run on the test's own thread.
    const std::array threads{std::jthread(report, 1), std::jthread(report, 2), std::jthread(report, 3)};
    client_.Engine.RunFrames(20);
  }
  const auto kept = front_end.BackgroundExceptions();
  EXPECT_EQ(kept.size(), CrashReportClientModified::kMaxBackgroundExceptions);
  // Whichever thread comes last, its last report is number 499.
  EXPECT_THAT(kept.back().StackTrace, testing::EndsWith(" 499"));
}

TEST(ReportLimitWatcher, WarnsOnceForEachRunOfRefusals) {
  const testing_support::LogCapture log;
  int64_t now = 0;
  ReportLimitWatcher watcher(2, [&now] { return now; });
  // The minute slides. At 60 the report of 0 has left it, so one more passes; at 61 those of 10
  // and 60 fill it again. The refusals at 11 and 59 form one run and the one at 61 another, hence
  // two warnings.
  for (const auto& [time, passes] :
       {std::pair{0, true}, {10, true}, {11, false}, {59, false}, {60, true}, {61, false}}) {
    // The clock is set within the argument, so the watcher and its clock agree on the time.
    EXPECT_EQ(watcher.WatchReport(now = time), passes) << time;
  }
  const std::string warning = "CrashReport report limit hit(2/min) – Ignoring errors for 1 minute";
  EXPECT_THAT(log.Lines(LogKind::Warning), ElementsAre(warning, warning));
}

TEST(CrashReportLogManager, KeepsTheLatestLinesWithTheTracesOfErrors) {
  using Message = CrashReportEngineMessage;
  CrashReportLogManager lines(3);
  // The fourth line pushes this one out, as there is room for three.
  lines.Enqueue(Message(LogLine{LogKind::Log, "dropped"}));
  lines.Enqueue(Message(LogLine{LogKind::Error, "bad", "here\n"}));
  lines.Enqueue(Message(LogLine{LogKind::Exception, "worse"}));
  lines.Enqueue(Message(crash::Report{"told"}));
  const std::string time = R"(\[../../.... ..:..:..\] )";
  // The whole text has to match. A given trace is printed as it stands, an exception without one
  // says so, and a report has no trace line.
  EXPECT_THAT(lines.ToSourceCode(), MatchesRegex(time + "<Error>: bad\nhere\n" +                            //
                                                 time + "<Exception>: worse\nNo stack trace available\n" +  //
                                                 time + "\\(CrashReport\\)<Warning>: told\n"));
  // With no room at all, a line is refused.
  EXPECT_FALSE(CrashReportLogManager(0).Enqueue(Message(LogLine{})));
}

}  // namespace
}  // namespace tandemere::client
