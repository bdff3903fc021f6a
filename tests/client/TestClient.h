#pragma once

#include "client/Shell/Prelude.h"
#include "tests/client/RecordingHost.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::testing_support {

/// The whole client with its shipped content, booted inside the test's process on a manual clock.
class TestClient {
 public:
  explicit TestClient(engine::EngineSettings settings = {});

  /// A service of the root container.
  template <class T>
  T& Resolve() {
    return Engine->GetScenes().Persistent().Services().Resolve<T>();
  }

  /// Runs frames of 1/60 s until the condition holds, and answers whether it did within that much time.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
  /// Runs a developer console line, and returns its reply. Throws when it is refused or fails.
  std::string Console(std::string_view line);

  RecordingHost Host;
  TestEngine Engine;
};

}  // namespace tandemere::testing_support
