// Keeps a whole client, in a space with a peer, in a static that was made before anything else, and exits. Teardown
// then logs, as a component that fails while it is destroyed would.

#include <cstdio>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Scenes.h"
#include "tests/client/TestClient.h"
#include "tests/sessions/TestDevice.h"

namespace {

using namespace tandemere;

class FailsOnDestroy final : public engine::Component {
  void OnDestroy() override {
    core::Log::Info("Going");
    core::Log::Error("Gone");
    throw core::InvalidOperationError("Failed while going");
  }
};

std::unique_ptr<testing_support::TestClient> kept;

}  // namespace

int main() {
  kept = std::make_unique<testing_support::TestClient>();
  kept->Join("Home_Room");
  kept->AddPeer("bo");
  kept->Engine->GetScenes().Persistent().AddObject("failing").Add<FailsOnDestroy>();
  kept->Engine.RunFor(1);
  core::Log::Error("An error while the client runs");
  std::puts("Exiting with the client still alive");
  return 0;
}
