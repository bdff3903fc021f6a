#include "client/Session/CmdLine/CmdLineSystem.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class CmdLine : public testing::Test {
 protected:
  CmdLine() {
    engine_->Register<CmdLineArg, CmdLineArgsContainer>();
    content_.Write("o.json", R"({
      "MapName": {"valueType": "String"}, "count": {"valueType": "Integer"}, "speed": {"valueType": "Float"},
      "fast": {"valueType": "Boolean"},
      "All": {"args": ["o.json#MapName", "o.json#count", "o.json#speed", "o.json#fast"]}})");
  }

  CmdLineSystem Parse(std::vector<std::string> args) {
    log_.Clear();
    CmdLineSystem system(engine_->Content().Load<CmdLineArgsContainer>("o.json#All"), std::move(args));
    system.Initialize();
    return system;
  }

  testing_support::LogCapture log_;
  testing_support::TemporaryFolder content_;
  testing_support::TestEngine engine_{{.ContentFolder = content_.Path()}};
};

TEST_F(CmdLine, ReadsTypedOptionsInAnyCaseAndSkipsUnknownOnes) {
  const CmdLineSystem options = Parse({"-other", "-", "-mapNAME", "Plaza", "-fast", "-count", "7", "-speed", "1.5"});
  EXPECT_EQ(options.TryGetValue<std::string>("MAPname"), "Plaza");
  EXPECT_EQ(options.TryGetValue<bool>("fast"), true);
  EXPECT_EQ(options.TryGetValue<int32_t>("count"), 7);
  EXPECT_EQ(options.TryGetValue<float>("speed"), 1.5f);
  EXPECT_EQ(options.TryGetValue<bool>("other"), std::nullopt);
  EXPECT_THAT(log_.Failures(), ElementsAre());

  EXPECT_EQ(options.TryGetValue<int32_t>("mapname"), std::nullopt);
  EXPECT_THAT(log_.Failures(), ElementsAre(EndsWith("cmdLineArg mapname as Integer, but expected String")));
}

TEST_F(CmdLine, ABadOptionIsLoggedAndTheOthersStillCount) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"-fast", "-count"}, "cmdLineArg -count is missing value of type Integer"},
      {{"-count", "", "-fast"}, "argValue for cmdLineArg -count cannot be null or empty"},
      {{"-count", "-fast"}, "argValue -fast for cmdLineArg -count cannot start with -"},
      {{"-count", "many", "-fast"}, "argValue many for cmdLineArg -count must be of type Integer"},
      {{"-count", "2147483648", "-fast"}, "must be of type Integer"},
      {{"-fast", "-FAST"}, "cmdLineArg -fast was already parsed with typeAndValue (Boolean, True)"}};
  for (const auto& [args, error] : cases) {
    const CmdLineSystem options = Parse(args);
    EXPECT_EQ(options.TryGetValue<int32_t>("count"), std::nullopt);
    EXPECT_EQ(options.TryGetValue<bool>("fast"), true);
    EXPECT_THAT(log_.Failures(), ElementsAre(EndsWith(error)));
  }
}

}  // namespace
}  // namespace tandemere::client
