/*
 * Tests Fetch against a server on this machine, with real connections. Each test sets up answers
 * by path, and Outcome starts a request, runs the scheduler until it is done and turns the result
 * or the RequestError into one string to compare.
 */
#include "platform/http/Http.h"
#include "platform/tasks/Waits.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestFiles.h"

namespace tandemere::http {
namespace {

using testing::HasSubstr;
using testing_support::LocalHttpServer;
using Answer = LocalHttpServer::Answer;

class HttpTest : public testing::Test {
 protected:
  // Fetch only advances when the scheduler runs, so waiting for it means pumping the update phase.
  bool RunUntil(const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, [this] { scheduler_.Run(tasks::Phase::Update); });
  }

  /// The body, or "failed: " and the reason.
  std::string Outcome(Request request) {
    tasks::Task<std::string> fetch = Fetch(std::move(request));
    EXPECT_TRUE(RunUntil([&] { return fetch.IsDone(); }));
    try {
      return fetch.Result();
    } catch (const RequestError& error) {
      return std::string("failed: ") + error.what();
    }
  }

  LocalHttpServer server_;
  // No test moves this clock; a request's time-out is measured by curl in real time.
  core::ManualClock clock_;
  core::Clocks clocks_{clock_};
  tasks::Scheduler scheduler_{clocks_};
};

TEST_F(HttpTest, FollowsRedirectsButNotInCirclesAndReportsBadStatuses) {
  server_.Serve("/new", Answer{.Body = "hello"});
  server_.Serve("/old", Answer{.Status = 302, .Body = "moved", .Location = "/new"});
  server_.Serve("/loop", Answer{.Status = 302, .Location = "/loop"});

  EXPECT_EQ(Outcome({server_.Url("/old")}), "hello");
  // The path redirects to itself, so only the limit on redirects ends the request.
  EXPECT_THAT(Outcome({server_.Url("/loop")}), HasSubstr("redirects"));
  EXPECT_EQ(Outcome({server_.Url("/absent")}), "failed: HTTP status 404");
}

TEST_F(HttpTest, SpeaksNoOtherProtocolEvenWhenRedirected) {
  const testing_support::TemporaryFolder folder;
  for (const std::string& url : {"file://" + folder.Write("secret", "secret"), std::string("ftp://127.0.0.1:1/")}) {
    server_.Serve("/trap", Answer{.Status = 302, .Location = url});
    // The exact message shows that the protocol itself was refused, rather than a connection that
    // failed.
    EXPECT_EQ(Outcome({url}), "failed: Unsupported protocol");
    EXPECT_EQ(Outcome({server_.Url("/trap")}), "failed: Unsupported protocol");
  }
}

TEST_F(HttpTest, RefusesAnAnswerAboveTheLimit) {
  server_.Serve("/big", Answer{.Body = std::string(100'000, 'x')});
  // An answer of exactly the limit passes, and the next line lowers the limit by one byte.
  EXPECT_EQ(Outcome({.Url = server_.Url("/big"), .MaxBodyBytes = 100'000}).size(), 100'000u);
  EXPECT_THAT(Outcome({.Url = server_.Url("/big"), .MaxBodyBytes = 99'999}), HasSubstr("longer than 99999"));
}

TEST_F(HttpTest, PostsAFormAndDoesNotTakeARedirectForItsDelivery) {
  server_.Serve("/in", Answer{.Body = "thanks"});
  server_.Serve("/moved", Answer{.Status = 302, .Location = "/in"});
  // The explicit length keeps the zero byte and what follows it; without it the content would be
  // just "a".
  const std::vector<FormPart> form{{"dump", "dump.bin", std::string("a\0b", 3)}};

  EXPECT_EQ(Outcome({server_.Url("/in"), form}), "thanks");
  EXPECT_EQ(server_.Requests().at(0).Method, "POST");
  EXPECT_THAT(server_.Requests().at(0).Body, AllOf(HasSubstr("filename=\"dump.bin\""), HasSubstr(form[0].Content)));
  // Following the redirect would have ended at "/in" and reported "thanks".
  EXPECT_EQ(Outcome({server_.Url("/moved"), form}), "failed: HTTP status 302");
}

TEST_F(HttpTest, ASilentServerIsGivenUpOnByTimeOutOrCancellation) {
  server_.Serve("/slow", Answer{.Hangs = true});
  tasks::CancellationSource source;
  tasks::Task<std::string> fetch = Fetch({server_.Url("/slow")}, source.Token());
  // Waits until the server has the request, so that the cancellation strikes in mid-exchange.
  ASSERT_TRUE(RunUntil([&] { return !server_.Requests().empty(); }));
  source.Cancel();
  // The scheduler doesn't run in between: cancelling must finish the task at once.
  ASSERT_TRUE(fetch.IsDone());
  EXPECT_THROW(fetch.Result(), core::CancelledError);

  EXPECT_THAT(Outcome({.Url = server_.Url("/slow"), .Timeout = std::chrono::milliseconds(50)}), HasSubstr("Timeout"));
}

}  // namespace
}  // namespace tandemere::http
