/*
 * Checks how feature flags reach a decision from the build type, the host's answer to an
 * experiment, or a timeout. The fixture asks a flag, runs two frames and gives an empty optional
 * if the answer is still pending. Some tests go through the client's own flags, others read a
 * single flag from JSON and start its check by hand.
 */
#include "client/KestryBridge/HostServices.h"
#include "client/Shell/Tests/ShellTest.h"

namespace tandemere::client {
namespace {

using enum FeatureFlag::Name;

class FeatureFlags : public ShellTest {
 protected:
  /// Nothing while the flag is undecided.
  std::optional<bool> Answer(Task<bool> question) {
    client_.Engine.RunFrames(2);
    return question.IsDone() ? std::optional(question.Result()) : std::nullopt;
  }
  std::optional<bool> IsOn(FeatureFlag::Name name) { return Answer(client_.Resolve<FeatureFlagsSystem>().IsOn(name)); }

  std::shared_ptr<FeatureFlag> Flag(std::string_view json) {
    std::shared_ptr<FeatureFlag> flag;
    ReadField(Node::Parse(json), flag, FieldContext{client_.Engine->Content()});
    return flag;
  }
};

TEST_F(FeatureFlags, AFlagWaitsForTheBuildTypeAndThenForItsExperiment) {
  EXPECT_EQ(IsOn(Portals), std::nullopt);
  Configure();
  EXPECT_EQ(IsOn(Portals), true);
  // Portals is settled by the build type alone, while this one also waits for the host to answer
  // its experiment.
  EXPECT_EQ(IsOn(Photobooth), std::nullopt);
  const auto requests = client_.Host.Sent<FBRequestExperimentVariantRequest>();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Payload.ExperimentId, "photobooth");
  EXPECT_EQ(static_cast<int>(FBRequestExperimentVariantRequest::kPayload), 118);
}

TEST_F(FeatureFlags, OnlyTheVariantOnSwitchesOnAndTheLastResultHoldsDuringANewCheck) {
  // The comparison is exact, so "On" counts as off, and so does a failed request.
  const std::vector<std::pair<std::optional<std::string>, bool>> answers{
      {"on", true}, {"On", false}, {"on", true}, {std::nullopt, false}};
  std::optional<bool> last;
  for (const auto& [variant, expected] : answers) {
    Configure();
    // Configure() has begun a new check, but until its answer comes the flag keeps the result of
    // the round before. In the first round there is none.
    EXPECT_EQ(IsOn(Photobooth), last);
    AnswerExperiments(variant);
    EXPECT_EQ(last = IsOn(Photobooth), expected) << variant.value_or("a failure");
  }
}

TEST_F(FeatureFlags, AfterFifteenSilentSecondsEachTakesItsDefault) {
  Configure();
  // Just short of the fifteen seconds; the next 0.3 take it past them. The two defaults differ, so
  // both outcomes are seen.
  client_.Engine.RunFor(14.8);
  EXPECT_EQ(IsOn(Photobooth), std::nullopt);
  client_.Engine.RunFor(0.3);
  EXPECT_EQ(IsOn(Photobooth), true);
  EXPECT_EQ(IsOn(LoadingScreen), false);
  EXPECT_THAT(log_.Failures(), testing::IsEmpty());
}

TEST_F(FeatureFlags, BetaFollowsProdAndAnUnknownBuildTypeAllowsNothing) {
  using enum BuildType;
  const auto flag = Flag(R"({"flagName": "Portals", "prod": true, "preDev": true})");
  // Dev and Staging are absent from the JSON and so not allowed. Beta has no entry either, but
  // takes that of prod.
  for (const auto& [type, allowed] : {std::pair{Prod, true},
                                      {Dev, false},
                                      {PreDev, true},
                                      {Staging, false},
                                      {Beta, true},
                                      {static_cast<BuildType>(9), false}}) {
    const Task<> check = flag->StartCheck(type, client_.Resolve<ExperimentManager>());
    EXPECT_EQ(Answer(flag->IsOn()), allowed) << static_cast<int>(type);
  }
}

TEST_F(FeatureFlags, AFlagThatIsNotAllowedStillAsksAndStaysOff) {
  // No build type is listed, so even the answer "on" can't switch it on. The flag still stays
  // undecided until that answer is there.
  const auto flag = Flag(R"({"flagName": "Portals", "remoteExperimentId": "x"})");
  const Task<> check = flag->StartCheck(BuildType::Prod, client_.Resolve<ExperimentManager>());
  EXPECT_EQ(Answer(flag->IsOn()), std::nullopt);
  AnswerExperiments("on");
  EXPECT_EQ(Answer(flag->IsOn()), false);
}

}  // namespace
}  // namespace tandemere::client
