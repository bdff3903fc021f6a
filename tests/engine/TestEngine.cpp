/*
 * Drives an engine frame by frame on a clock that moves only when told to, so that runs repeat
 * exactly.
 */
#include "tests/engine/TestEngine.h"

#include "platform/core/Format.h"
#include "platform/core/Numeric.h"
#include "platform/core/Text.h"
#include "platform/engine/math/Math.h"

namespace tandemere::testing_support {
namespace {

// The settings keep only the clock's address, so the clock must outlive the engine; TestEngine
// declares it first.
engine::EngineSettings WithClock(engine::EngineSettings settings, const core::RealClock& clock) {
  settings.Clock = &clock;
  return settings;
}

}  // namespace

TestEngine::TestEngine(engine::EngineSettings settings) : engine_(WithClock(std::move(settings), Clock)) {
  // So that a test meets the same spawn places, looks and particles in every run.
  engine::SeedRandom(1);
}

void TestEngine::RunFrames(int count, double seconds_each) {
  for (int i = 0; i < count; ++i) {
    // Time moves first, so that the frame sees the step.
    Clock.Advance(seconds_each);
    engine_.RunFrame();
  }
}

// Half a second is 30 frames.
void TestEngine::RunFor(double seconds) { RunFrames(core::RoundToInt(seconds * 60)); }

engine::Scene& TestEngine::Load(std::string_view objects) {
  // A lone object is wrapped in an array; doubled braces come out as single ones.
  const bool is_array = core::Trim(objects).starts_with('[');
  const std::string document = core::Format(is_array ? R"({{"objects": {0}}})" : R"({{"objects": [{0}]}})", objects);
  return engine_.GetScenes().LoadNow("Test", core::Node::Parse(document, "test scene"));
}

}  // namespace tandemere::testing_support
