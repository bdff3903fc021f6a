#pragma once

#include "platform/lockstep/ecs/FixedString.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// A test character that is steered by a random walk.
struct BuddyWander {
  FPVector2 LastDirection;
  TD_RECORD(BuddyWander, LastDirection)
};

/// A character that the test spawn command made.
struct TestTuvlet : Tag {
  TD_RECORD(TestTuvlet)
};

/// A text that differs on every device, to provoke a checksum error.
struct Desync {
  FixedString<128> Value;
  TD_RECORD(Desync, Value)
};

/// A label on a test entity, for frame dumps; no system reads it.
struct TestLabel {
  FixedString<128> Value;
  TD_RECORD(TestLabel, Value)
};

/// What the test for bumps at the seams of colliders has measured.
struct GhostVerticesTest {
  int32_t ContactlessFrameCount = 0;
  FP MaxHeight;
  FPVector3 InitialPoint;
  TD_RECORD(GhostVerticesTest, ContactlessFrameCount, MaxHeight, InitialPoint)
};

/// Names that test's settings.
struct GhostVerticesTestDataRef {
  static constexpr bool kSingleton = true;

  AssetRefGhostVerticesTestData Value;
  TD_RECORD(GhostVerticesTestDataRef, Value)
};

/// Marks a map entity that doesn't move; no system reads it.
struct StaticTransform : Tag {
  TD_RECORD(StaticTransform)
};

}  // namespace tandemere::sim
