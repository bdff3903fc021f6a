/*
 * Checks that crash reports outlive the process that made them and leave the store only when its
 * limits or the endpoint's answer say so. The tests add reports directly, crash a child process
 * and reopen its folder, or run an engine whose client sends to a local server. Messages shows
 * what a store still holds, oldest first, so one comparison covers both content and order.
 */
#include <csignal>

#include "platform/core/Files.h"
#include "platform/core/Node.h"
#include "platform/crash/CrashClient.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestFiles.h"

namespace tandemere::crash {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::LocalHttpServer;
using testing_support::TemporaryFolder;

std::vector<std::string> Messages(const ReportStore& store) {
  std::vector<std::string> messages;
  for (const std::string& id : store.Ids())
    messages.push_back(core::Node::Parse(store.Read(id).Json)["message"].AsText());
  return messages;
}

TEST(ReportStore, DropsTheOldestReportsAndAttachmentsThatCouldNeverFit) {
  const TemporaryFolder folder;
  ReportStore store(folder.Path() + "/store", {.MaxReports = 3, .MaxBytes = 2000});
  // Four reports against a limit of three, so "a" goes.
  for (const char* message : {"a", "b", "c", "\"d\""}) store.Add({message});
  EXPECT_THAT(Messages(store), ElementsAre("b", "c", "\"d\""));

  const std::string large = folder.Write("large", std::string(1850, 'x'));
  // The huge file takes all 2000 bytes by itself, leaving none for its report. The large one
  // leaves 150, but fits only once "b", "c" and "d" have made way.
  store.Add({.Message = "e", .AttachmentPaths = {"absent", folder.Write("huge", std::string(2000, 'x')), large}});
  // With the source gone, the contents read below must be the store's own copy.
  core::RemoveFile(large);
  EXPECT_THAT(Messages(store), ElementsAre("e"));
  EXPECT_THAT(store.Read(store.Ids().at(0)).Attachments, ElementsAre(testing::Pair("large", testing::SizeIs(1850))));
}

// The sanitized build's traces give our frames as the program and an offset.
#ifdef __SANITIZE_ADDRESS__
constexpr char kOwnFrame[] = "platform_crash_tests(";
#else
constexpr char kOwnFrame[] = "tandemere::crash::";
#endif

TEST(NativeCrashes, EachKindEndsTheProcessAndLeavesAReportWithItsStackTrace) {
  using enum CrashCategory;
  for (const CrashCategory category : {AccessViolation, FatalError, Abort, PureVirtualFunction, RuntimeAbort}) {
    const TemporaryFolder folder;
    // Runs in the child process that EXPECT_EXIT starts, so only the exit status and the folder
    // tell the parent what happened.
    const auto crash = [&] {
      // A sanitizer would keep this signal to itself.
      std::signal(SIGSEGV, SIG_DFL);
      const core::Subscription capture = CaptureNativeCrashes(ReportStore(folder.Path()).NewCrashFilePath());
      ForceCrash(category);
    };
    EXPECT_EXIT(
        crash(), [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) != SIGALRM; }, "");

    const ReportStore next_run(folder.Path());
    ASSERT_THAT(Messages(next_run), ElementsAre(testing::StartsWith("SIG")));
    EXPECT_THAT(next_run.Read(next_run.Ids()[0]).Json, HasSubstr(kOwnFrame));
    // Opening the folder again must not import the same crash twice.
    EXPECT_EQ(ReportStore(folder.Path()).Ids().size(), 1u);
  }
}

TEST(NativeCrashes, TheHostsOwnHandlersAreLeftAlone) {
  const auto hosts = std::signal(SIGFPE, SIG_IGN);
  {
    const core::Subscription capture = CaptureNativeCrashes("unused");
    std::raise(SIGFPE);
  }
  // std::signal returns the handler that it replaces, so this checks what the capture left and
  // restores the host's in one call.
  EXPECT_EQ(std::signal(SIGFPE, hosts), SIG_IGN);
  EXPECT_EQ(std::signal(SIGTRAP, SIG_DFL), SIG_DFL);
}

TEST(CrashClient, KeepsReportsAcrossRunsUntilTheEndpointHasTakenOrRefusedThem) {
  const TemporaryFolder data;
  LocalHttpServer server;
  // One run that sends a report, and answers what is left in the store.
  const auto run = [&](const std::string& endpoint, const std::string& message) {
    testing_support::TestEngine engine({.DataFolder = data.Path()});
    auto& client = engine->GetScenes().Persistent().AddObject("Crashes").Add<CrashClient>();
    client.Configure({.Endpoint = endpoint});
    client.Send({message});
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !client.IsFlushing(); }, [&] { engine.RunFrames(); }));
    return Messages(*client.Store());
  };
  server.Serve("/down", LocalHttpServer::Answer{.Status = 503});
  server.Serve("/up", LocalHttpServer::Answer{});
  server.Serve("/picky", LocalHttpServer::Answer{.Status = 413});

  EXPECT_THAT(run("", "first"), ElementsAre("first"));
  EXPECT_THAT(run(server.Url("/down"), "second"), ElementsAre("first", "second"));
  EXPECT_THAT(run(server.Url("/up"), "third"), ElementsAre());
  const auto with = [](const char* text) { return testing::Field(&LocalHttpServer::Request::Body, HasSubstr(text)); };
  // The earlier "first" met the 503, after which "second" was not tried. The run against /up then
  // sent all three, oldest first.
  EXPECT_THAT(server.Requests(), ElementsAre(with("first"), with("first"), with("second"), with("third")));
  // A 413 counts as a refusal, so the report is dropped, where the 503 kept it for the next run.
  EXPECT_THAT(run(server.Url("/picky"), "fourth"), ElementsAre());
}

}  // namespace
}  // namespace tandemere::crash
