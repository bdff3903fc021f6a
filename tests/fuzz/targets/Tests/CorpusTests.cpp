/*
 * Replays each target's seeds and stored corpus files as ordinary tests, where a crash or an
 * exception is a failure.
 */
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "tests/fuzz/targets/FuzzTarget.h"
#include "tests/support/TestFiles.h"

namespace tandemere::fuzz {
namespace {

class Corpus : public ::testing::TestWithParam<std::string_view> {};

TEST_P(Corpus, SeedsAndPastFindingsRunThrough) {
  // One target takes all the inputs in turn, so later ones meet any state it keeps.
  const std::unique_ptr<FuzzTarget> target = MakeTarget(GetParam());
  const std::vector<Bytes> seeds = target->Seeds();
  ASSERT_FALSE(seeds.empty());
  for (const Bytes& seed : seeds) target->Run(seed);

  const std::string findings = testing_support::SourcePath(core::JoinPath("tests/fuzz/corpus", GetParam()));
  for (const std::string& file : core::ListFiles(findings))
    target->Run(core::ReadFileBytes(core::JoinPath(findings, file)));
}

// Each listed target gets its own test, named after it.
INSTANTIATE_TEST_SUITE_P(Every, Corpus, ::testing::ValuesIn(TargetNames().begin(), TargetNames().end()),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace tandemere::fuzz
