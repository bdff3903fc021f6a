#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::testing_support {

/// An engine on a manual clock. By default it has the built content, no display and no sound, and isn't booted.
class TestEngine {
 public:
  explicit TestEngine(engine::EngineSettings settings = {});

  engine::Engine& operator*() { return engine_; }
  engine::Engine* operator->() { return &engine_; }

  void RunFrames(int count = 1, double seconds_each = 1. / 60);
  /// Runs frames of 1/60 s.
  void RunFor(double seconds);
  /// Opens a scene made of one object, or an array of them, in JSON.
  engine::Scene& Load(std::string_view objects);

  core::ManualClock Clock;

 private:
  engine::Engine engine_;
};

}  // namespace tandemere::testing_support
