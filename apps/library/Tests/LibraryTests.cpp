/*
 * Exercises the C interface of tandemere.h as a host would. A test creates a client from the
 * fixture's options, queues envelopes with tandemere_receive and runs a frame; Record, the send
 * callback, turns what the client sends into JSON text in sent_, where matchers look for
 * substrings. Clients live in a unique_ptr that destroys them at the end of their scope, which
 * matters because a process has room for one at a time.
 */
#include <gmock/gmock.h>

#include <thread>

#include "apps/library/tandemere.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "schemas/EnvelopeJson.h"
#include "tests/support/TestFiles.h"

namespace tandemere::library {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

/// `set_engine_config` under `id`.
std::vector<uint8_t> ConfigRequest(const std::string& id) {
  // The id is pasted into the JSON unescaped, so it must hold no quote or backslash. Tests look
  // for it in the response, to tell which request was answered.
  return schemas::EnvelopeFromJson(
      R"({payload_type: tandemere_v1_config_set_engine_config_Request, payload: {}, associated_request_id: {uuidString: ")" +
      id + R"("}})");
}

class LibraryTest : public ::testing::Test {
 protected:
  using Client = std::unique_ptr<TandemereClient, decltype(&tandemere_destroy)>;

  // Null when creation is refused. The unique_ptr then skips its deleter, so the reason in
  // tandemere_last_error survives a refused Create.
  Client Create() { return {tandemere_create(&options_), &tandemere_destroy}; }

  // Static, since a C callback has no `this`; the fixture's list comes back through `user_data`.
  static void Record(void* sent, const uint8_t* bytes, int32_t length) {
    static_cast<std::vector<std::string>*>(sent)->push_back(schemas::EnvelopeToJson({bytes, bytes + length}));
  }

  std::vector<std::string> sent_;
  // The display stays zero, TANDEMERE_DISPLAY_NONE, so no screen is needed. `user_data` points
  // into the fixture, which outlives the clients because they are locals of the test bodies.
  TandemereOptions options_{.width = 64, .height = 96, .send = &Record, .user_data = &sent_};
};

TEST_F(LibraryTest, AProcessHasOneClientAtATime) {
  const std::vector<uint8_t> request = schemas::EnvelopeFromJson(
      R"({payload_type: tandemere_v1_config_set_engine_config_Request, payload: {}, associated_request_id: {}})");
  // The second round shows that destroying a client at the end of the first makes room for
  // another.
  for (int round = 0; round < 2; ++round) {
    const Client client = Create();
    ASSERT_TRUE(client);
    EXPECT_FALSE(Create());

    // Drops what was sent during creation, so that the count below covers this frame alone.
    sent_.clear();
    tandemere_receive(request.data(), static_cast<int32_t>(request.size()));
    EXPECT_TRUE(tandemere_frame(client.get()));
    EXPECT_THAT(sent_, Contains(HasSubstr("set_engine_config_Response")).Times(1));
  }
}

TEST_F(LibraryTest, NothingMeantForOneClientReachesTheNext) {
  const auto deliver = [](const std::string& id) {
    const std::vector<uint8_t> request = ConfigRequest(id);
    return tandemere_receive(request.data(), static_cast<int32_t>(request.size()));
  };
  EXPECT_FALSE(deliver("before any client"));
  EXPECT_THAT(tandemere_last_error(), HasSubstr("No client"));
  {
    // No frame runs in this block, so its end destroys the client with the envelope still queued.
    const Client first = Create();
    ASSERT_TRUE(first);
    EXPECT_TRUE(deliver("left queued"));
  }
  EXPECT_FALSE(deliver("between clients"));
  EXPECT_THAT(tandemere_last_error(), HasSubstr("No client"));

  const Client second = Create();
  ASSERT_TRUE(second);
  EXPECT_TRUE(deliver("for the second"));
  sent_.clear();
  ASSERT_TRUE(tandemere_frame(second.get()));
  // If "left queued" had survived the first client, there would be two responses here.
  EXPECT_THAT(sent_, Contains(HasSubstr("set_engine_config_Response")).Times(1));
  EXPECT_THAT(sent_, Contains(HasSubstr("for the second")));
}

TEST_F(LibraryTest, AnEnvelopeLongerThanTheLimitOrUnreadableIsRefused) {
  const Client client = Create();
  const uint8_t junk[3] = {1, 2, 3};
  EXPECT_FALSE(tandemere_receive(junk, 3));
  EXPECT_STRNE(tandemere_last_error(), "");
  std::vector<uint8_t> longest = ConfigRequest("longest");
  // Zeros pad a readable envelope to exactly the limit, 64 * 1024 * 1024 = 67108864 bytes, which
  // is still accepted; one byte more is refused.
  longest.resize(TANDEMERE_MAX_ENVELOPE_BYTES);
  EXPECT_TRUE(tandemere_receive(longest.data(), static_cast<int32_t>(longest.size())));
  longest.push_back(0);
  EXPECT_FALSE(tandemere_receive(longest.data(), static_cast<int32_t>(longest.size())));
  EXPECT_THAT(tandemere_last_error(), HasSubstr("longer than the 67108864"));

  sent_.clear();
  ASSERT_TRUE(tandemere_frame(client.get()));
  // Three of the envelopes were offered, but one response comes: the two refused ones left nothing
  // in the queue.
  EXPECT_THAT(sent_, Contains(HasSubstr("set_engine_config_Response")).Times(1));
}

TEST_F(LibraryTest, OnlyTheCreatingThreadMayCallExceptToDeliver) {
  Client client = Create();
  ASSERT_TRUE(client);
  // Joined at once, so the two threads do not use the client at the same time and the refusals
  // depend on the thread's identity, not on timing.
  std::thread([&] {
    EXPECT_FALSE(tandemere_frame(client.get()));
    EXPECT_THAT(tandemere_last_error(), HasSubstr("Only the thread that created the client"));
    EXPECT_EQ(tandemere_frame_rate(client.get()), 0);
    EXPECT_FALSE(tandemere_resize(client.get(), 100, 100));
    EXPECT_FALSE(tandemere_pause(client.get(), true));
    // Returns nothing, so a refusal shows in the last error alone. The frame after the join also
    // relies on the client being still alive.
    tandemere_destroy(client.get());
    EXPECT_STRNE(tandemere_last_error(), "");
    const std::vector<uint8_t> request = ConfigRequest("from another thread");
    EXPECT_TRUE(tandemere_receive(request.data(), static_cast<int32_t>(request.size())));
    // A successful call clears the error that the refused destroy left on this thread.
    EXPECT_STREQ(tandemere_last_error(), "");
  }).join();

  // The last error belongs to each thread: the refusals above do not appear on this one.
  EXPECT_STREQ(tandemere_last_error(), "");
  ASSERT_TRUE(tandemere_frame(client.get()));
  EXPECT_GT(tandemere_frame_rate(client.get()), 0);
  EXPECT_THAT(sent_, Contains(HasSubstr("from another thread")).Times(1));
}

TEST_F(LibraryTest, AClientThatDoesNotStartSaysWhy) {
  const struct {
    const char* Case;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*Spoil)(TandemereOptions&);
    const char* Reason;
  } cases[] = {
      {"no send callback", [](TandemereOptions& options) { options.send = nullptr; }, "send callback"},
      {"no width", [](TandemereOptions& options) { options.width = 0; }, "cannot be 0 by 96 pixels"},
      {"an unknown display", [](TandemereOptions& options) { options.display = 7; }, "no display 7"},
      {"no content", [](TandemereOptions& options) { options.content_folder = "no such folder"; },
       "The content folder \"no such folder\" has no project.json."},
      {"a service without a port", [](TandemereOptions& options) { options.service = "localhost"; },
       "The service must be HOST:PORT, not \"localhost\"."},
      {"a key that isn't one", [](TandemereOptions& options) { options.service_public_key = "zz"; },
       "The service's public key must be 64 hexadecimal digits."},
      {"no native window", [](TandemereOptions& options) { options.display = TANDEMERE_DISPLAY_NATIVE_WINDOW; },
       "needs that window"},
  };
  for (const auto& spoilt : cases) {
    // A fresh copy for each case, so one spoilt field cannot hide behind another.
    TandemereOptions options = options_;
    spoilt.Spoil(options);
    EXPECT_FALSE(tandemere_create(&options)) << spoilt.Case;
    EXPECT_THAT(tandemere_last_error(), HasSubstr(spoilt.Reason)) << spoilt.Case;
  }
  EXPECT_FALSE(tandemere_create(nullptr));
  EXPECT_THAT(tandemere_last_error(), HasSubstr("options"));

  // The failed attempts must not have taken the process's one place: unspoilt options still start
  // a client, and that success clears the last error.
  const Client client = Create();
  ASSERT_TRUE(client);
  EXPECT_STREQ(tandemere_last_error(), "");
  EXPECT_FALSE(Create());
  EXPECT_THAT(tandemere_last_error(), HasSubstr("already has a client"));
}

TEST_F(LibraryTest, MisuseIsReportedAndNeverThrown) {
  EXPECT_FALSE(tandemere_frame(nullptr));
  EXPECT_STRNE(tandemere_last_error(), "");

  const Client client = Create();
  ASSERT_TRUE(client);
  // False alone is not enough, since tandemere_frame also returns false, without a reason, when
  // the client wants to be destroyed.
  const auto refused = [](bool result) { return !result && *tandemere_last_error() != '\0'; };
  EXPECT_TRUE(refused(tandemere_resize(client.get(), 0, 100)));
  // The bottom inset is -1 here; the same call with insets of 48 and 80 passes.
  EXPECT_TRUE(refused(tandemere_describe_screen(client.get(), 420, 0, -1, 0, 0, 0)));
  EXPECT_TRUE(tandemere_describe_screen(client.get(), 420, 0, 48, 0, 80, 0));
  EXPECT_STREQ(tandemere_last_error(), "");
  // Action 9 lies beyond TANDEMERE_TOUCH_CANCEL, which is 3.
  EXPECT_TRUE(refused(tandemere_touch(client.get(), 0, 9, 1, 1)));
  EXPECT_TRUE(refused(tandemere_key(client.get(), nullptr, true)));
  EXPECT_THAT(tandemere_last_error(), HasSubstr("no key"));
  EXPECT_TRUE(refused(tandemere_console(client.get(), "no.such-command")));
  // Refused because the fixture's client has no display.
  EXPECT_TRUE(refused(tandemere_screenshot(client.get(), "unused.png")));
  EXPECT_TRUE(tandemere_frame(client.get()));
  EXPECT_STREQ(tandemere_last_error(), "");
}

TEST_F(LibraryTest, TheScreenFollowsAResizeAcrossAPause) {
  // A screenshot needs a display, and this one opens no window.
  options_.display = TANDEMERE_DISPLAY_OFFSCREEN;
  const Client client = Create();
  const testing_support::TemporaryFolder folder;
  const std::string path = core::JoinPath(folder.Path(), "shot.png");
  ASSERT_TRUE(tandemere_pause(client.get(), true));
  // Arrives while the client is paused. The fixture starts at 64 by 96, so a picture of 120 by 80
  // shows that the new size was kept until the client resumed.
  ASSERT_TRUE(tandemere_resize(client.get(), 120, 80));
  ASSERT_TRUE(tandemere_pause(client.get(), false));
  ASSERT_TRUE(tandemere_frame(client.get()));
  ASSERT_TRUE(tandemere_screenshot(client.get(), path.c_str()));
  const engine::Image picture = engine::Image::Decode(core::ReadFileBytes(path));
  EXPECT_EQ(picture.Width(), 120);
  EXPECT_EQ(picture.Height(), 80);
}

}  // namespace
}  // namespace tandemere::library
