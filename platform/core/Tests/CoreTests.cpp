/*
 * Checks the core library's promises at their edges: changes to a signal while it is raised, text
 * and number conversions, file replacement, JSON errors and log delivery. Most cases state an
 * exact result, so a change of wording or rounding shows up here. The log cases use real threads
 * and a capture of the logged lines.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Guid.h"
#include "platform/core/Node.h"
#include "platform/core/Numeric.h"
#include "platform/core/Signal.h"
#include "platform/core/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::core {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A negative value and a gap, so names can't be found by using the value as an index.
enum class Fruit : int8_t { Apple = -1, Pear = 4 };
TD_ENUM_NAMES(Fruit, Apple, Pear)

TEST(Signal, ToleratesChangesDuringARaise) {
  Signal<> signal;
  std::string calls;
  Subscription first, second, late;
  first = signal.Subscribe([&] {
    // Unsubscribes the handler that is running; its captures must stay valid for the lines below.
    first.Reset();
    second.Reset();
    late = signal.Subscribe([&] { calls += 'L'; });
    calls += '1';
  });
  second = signal.Subscribe([&] { calls += '2'; });
  const Subscription third = signal.Subscribe([&] { calls += '3'; });
  signal.Raise();
  signal.Raise();
  // The first raise gives "13": the second handler is gone before its turn and the late one waits.
  // The next gives "3L", since the first has left too.
  EXPECT_EQ(calls, "133L");
}

TEST(Signal, MayBeDestroyedByAHandlerAndOutlivedByItsTokens) {
  auto signal = std::make_unique<Signal<int>>();
  // Destroys the signal in mid-raise, which must keep the second handler from running. Both tokens
  // then release with no signal left.
  const Subscription first = signal->Subscribe([&](int) { signal.reset(); });
  const Subscription second = signal->Subscribe([](int) { ADD_FAILURE(); });
  signal->Raise(1);
}

TEST(Text, ConvertsAndSplitsWithoutBreakingCharacters) {
  const std::string text = "e\u0301👨‍👩‍👧🇸🇪";
  EXPECT_THAT(Graphemes(text), ElementsAre("e\u0301", "👨‍👩‍👧", "🇸🇪"));
  // The accented letter takes 2 units, the family 8 (three pairs and two joiners) and the flag 4.
  EXPECT_EQ(Utf16Length(text), 14u);
  EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  EXPECT_EQ(ToUtf16("a\xFF"), u"a\uFFFD");
  // A high surrogate without its partner becomes one replacement character, and the letter after
  // it survives.
  EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a'}), "\uFFFDa");
}

TEST(Format, PrintsTheSystemsOwnForms) {
  // Fruit{7} has no name and prints as its number; the empty optional prints as nothing.
  EXPECT_EQ(Format("{1} {0} {2} [{3}] {4}", true, Fruit::Pear, Fruit{7}, std::optional<int>(), 0.1f),
            "Pear True 7 [] 0.1");
  EXPECT_EQ(FormatFixed(2.5, 0), "3");
  // -0.125 is exact in binary, so this is a true half and shows rounding away from zero. The next
  // case shows that a result of zero loses its minus sign.
  EXPECT_EQ(FormatFixed(-0.125, 2), "-0.13");
  EXPECT_EQ(FormatFixed(-0.01, 1), "0.0");
  EXPECT_EQ(ParseEnum<Fruit>("aPPle"), Fruit::Apple);
}

TEST(Numeric, ToIntIsDefinedForEveryFloat) {
  EXPECT_EQ(ToInt(std::nan("")), 0);
  EXPECT_EQ(ToInt(-1.9), -1);
  EXPECT_EQ(ToInt(1e30), INT32_MAX);
  // 2^63 is one more than the largest int64_t, so a plain cast would be undefined.
  EXPECT_EQ(ToInt<int64_t>(0x1p63), INT64_MAX);
  EXPECT_EQ(ToInt<uint8_t>(-INFINITY), 0);
}

TEST(Guid, RoundTripsAndRefusesNearMisses) {
  const Guid guid = Guid::New();
  EXPECT_THAT(guid.ToString(),
              ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
  // The second text has the right length but its first hyphen is one place early; the third ends
  // in a letter that is no hex digit.
  for (const char* text : {"", "0000000-00000-4000-8000-000000000001", "00000000-0000-4000-8000-00000000000g"}) {
    EXPECT_FALSE(Guid::TryParse(text)) << text;
  }
}

TEST(Files, AWriteReplacesTheFileWholeAndWhatCutShortWritesLeftIsRemoved) {
  const testing_support::TemporaryFolder folder;
  const std::string path = folder.Path() + "/data/prefs.json";
  WriteFile(path, std::string_view("one"));
  WriteFile(path, std::string_view("two"));
  EXPECT_EQ(ReadFile(path), "two");
  EXPECT_THAT(ListFiles(folder.Path()), ::testing::ElementsAre("data/prefs.json"));

  // Only the first name, the file's own plus eight hex digits, may be removed; the others have a
  // different suffix, one digit too few or another base name.
  for (const char* name : {"prefs.json.0a1b2c3d", "prefs.json.bak", "prefs.json.0a1b2c3", "other.json.0a1b2c3d"}) {
    folder.Write(std::string("data/") + name, "{");
  }
  RemovePartialWrites(path);
  EXPECT_THAT(ListFiles(folder.Path() + "/data"),
              ::testing::ElementsAre("other.json.0a1b2c3d", "prefs.json", "prefs.json.0a1b2c3", "prefs.json.bak"));
}

TEST(Node, KeepsNumbersAsWrittenAndNamesThePlaceOfAnError) {
  const Node root = Node::Parse(R"({"a": [{"b": 0.10}, 300]} // why)", "file.json");
  EXPECT_EQ(root["a"].At(0)["b"].NumberText(), "0.10");
  EXPECT_THAT([&] { root["a"].At(0)["b"].AsText(); },
              ThrowsMessage<ContentError>(StrEq("file.json: a[0].b: expected a text")));
  // 300 is a whole number but exceeds the 255 that uint8_t can hold.
  EXPECT_THROW(root["a"].At(1).As<uint8_t>(), ContentError);
  EXPECT_THAT([] { Node::Parse("{", "bad.json"); }, ThrowsMessage<ContentError>(HasSubstr("bad.json")));
}

TEST(Log, TellsListenersByThreadWithTracesAndWithoutRecursing) {
  const testing_support::LogCapture any_thread;
  std::vector<LogLine> main_thread;
  const Subscription subscription = Log::SubscribeMainThread([&](const LogLine& line) {
    main_thread.push_back(line);
    // Would recurse without end if listeners heard it; the capture must not see it either.
    Log::Error("from the listener");
  });
  // Reaches the any-thread capture only, which leaves main_thread with just the exception logged
  // below.
  std::thread([] { Log::Error("elsewhere"); }).join();
  Guarded([] { throw OutOfRangeError("here"); });
  EXPECT_THAT(any_thread.Failures(), ElementsAre("elsewhere", "OutOfRangeError: here"));
  ASSERT_EQ(main_thread.size(), 1u);
  EXPECT_THAT(main_thread[0].Trace, HasSubstr("TestBody"));
}

TEST(Log, AListenerMayUnsubscribeItself) {
  int calls = 0;
  Subscription once;
  once = Log::SubscribeAnyThread([&](const LogLine&) {
    // Must neither wait for the call it is in nor free the listener before ++calls has run.
    once.Reset();
    ++calls;
  });
  Log::Info("heard");
  Log::Info("not heard");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tandemere::core
