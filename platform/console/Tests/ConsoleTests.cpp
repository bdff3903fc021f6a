/*
 * Runs lines through a bare Console, without an engine, and checks the replies, the outcomes and
 * the history. The fixture registers one command whose parameters are a text, an enum, a small
 * integer and an optional switch, so most kinds of argument can be tried on it.
 */
#include <gmock/gmock.h>

#include "platform/console/Console.h"
#include "platform/core/Errors.h"

namespace tandemere::console {
namespace {

using testing::ElementsAre;

// Tag and Fishing are separate bits, so "Tag|Fishing" parses to 3, which has no name and prints as
// a number.
enum class Mode : uint8_t { Standard = 0, Tag = 1, Fishing = 2 };
TD_ENUM_NAMES(Mode, Standard, Tag, Fishing)

struct Session {
  std::string Join(const std::string& map, Mode mode, int8_t players, std::optional<bool> home) {
    ++Joins;
    return core::Format("{0}/{1}/{2}/{3}", map, mode, players, home);
  }
  // Counts the calls, so a test can tell that a refused line never reached the method.
  int Joins = 0;
};

class ConsoleTest : public testing::Test {
 protected:
  Console console_;
  Session session_;
  // Declared after the console and the session, so the command is withdrawn before either is
  // destroyed.
  core::Subscription join_ = console_.Add("session.join map mode", "Joins a map", &session_, &Session::Join);
};

TEST_F(ConsoleTest, ParsesArgumentsByTheirParametersTypes) {
  // Between them the lines cover names in any case, an enum given by name, number or combination,
  // quoted text with escapes, an empty text, and a missing optional, which prints as nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"session.join Plaza tag 4 ON", "Plaza/Tag/4/True"},
      {"  Session.Join  Plaza  2 -3", "Plaza/Fishing/-3/"},
      {R"(session.join "Ann's \"big\" room" Tag|Fishing 0 off)", R"(Ann's "big" room/3/0/False)"},
      {"session.join '' Standard 0", "/Standard/0/"},
  };
  for (const auto& [line, reply] : cases) EXPECT_EQ(console_.Execute(line).Text, reply);

  engine::Vec3 position(0);
  engine::Color color;
  // The token must be kept in a variable, or the command would be gone before the next line.
  const auto paint =
      console_.Add("paint", "", [&](engine::Vec3 at, engine::Color with) { position = at, color = with; });
  console_.Execute("paint 1 -2.5 3 #ff0000");
  EXPECT_EQ(position, engine::Vec3(1, -2.5f, 3));
  EXPECT_EQ(color, engine::Color(1, 0, 0));
  console_.Execute("paint 0 0 0 0 0.5 1 0.25");
  EXPECT_EQ(color, engine::Color(0, 0.5f, 1, 0.25f));
}

TEST_F(ConsoleTest, RefusesABadLineWithoutRunningAnything) {
  // 256 is too large for the enum's uint8_t and 128 for int8_t, whose highest value is 127.
  for (const char* line : {"session.joins a Tag 1", "session.join a Tag", "session.join a Tug 1",
                           "session.join a 256 1", "session.join a Tag 128", "session.join a Tag 1.5",
                           "session.join a Tag 1 maybe", "session.join a Tag 1 on more", "session.join \"a Tag 1"}) {
    EXPECT_EQ(console_.Execute(line).Result, Outcome::Refused) << line;
  }
  EXPECT_EQ(session_.Joins, 0);
}

TEST_F(ConsoleTest, APropertyReadsWithoutAnArgumentAndWritesWithOne) {
  int quality = 2;
  const auto property = console_.AddProperty(
      "gfx.quality", "", [&] { return quality; }, [&](int level) { quality = level; });
  EXPECT_EQ(console_.Execute("gfx.quality").Text, "2");
  // Zero is still a given value: the property tests whether the argument is present, not whether
  // it is true.
  console_.Execute("gfx.quality 0");
  EXPECT_EQ(quality, 0);
}

TEST_F(ConsoleTest, ACommandLastsAsLongAsItsToken) {
  core::Subscription newer;
  // The command removes itself and then returns its own capture, which works only while Run holds
  // a reference to it. Forty characters are more than common string types store inline, so a
  // capture freed too early is more likely to be noticed.
  newer = console_.Add("session.join", "", [&newer, reply = std::string(40, 'x')] {
    newer.Reset();
    return reply;
  });
  EXPECT_EQ(console_.Execute("session.join").Text, std::string(40, 'x'));
  // With the newer command gone, the older one of the same name answers again.
  EXPECT_EQ(console_.Execute("session.join a Tag 1").Result, Outcome::Ran);
  join_.Reset();
  EXPECT_THAT(console_.Names(), ElementsAre("help"));

  // The temporary console dies at the end of this statement, so the token ends with no console
  // left to remove from.
  const core::Subscription outlives = Console().Add("a", "", [] {});
}

TEST_F(ConsoleTest, HelpHistoryAndFailures) {
  const auto fail = console_.Add("fail", "", [] { throw core::Error("on purpose"); });
  EXPECT_EQ(console_.Execute("fail").Result, Outcome::Failed);
  // Neither the repeated line nor the blank one adds to the history checked below.
  console_.Execute("fail");
  console_.Execute(" ");
  EXPECT_EQ(console_.Execute("help session").Text,
            "session.join <map: text> <mode: Standard, Tag, Fishing> <integer> <on|off, optional> - Joins a map");
  EXPECT_THAT(console_.History(), ElementsAre("fail", "help session"));
}

}  // namespace
}  // namespace tandemere::console
