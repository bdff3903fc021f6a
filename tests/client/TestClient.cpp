#include "tests/client/TestClient.h"

#include "client/Boot/Client.h"
#include "platform/console/Console.h"

namespace tandemere::testing_support {

TestClient::TestClient(engine::EngineSettings settings) : Engine(std::move(settings)) {
  client::Compose(*Engine, Host);
  Engine->Boot();
}

bool TestClient::RunUntil(const std::function<bool()>& condition, double seconds) {
  const double deadline = Engine.Clock.Now() + seconds;
  while (!condition()) {
    if (Engine.Clock.Now() >= deadline) return false;
    Engine.RunFrames();
  }
  return true;
}

std::string TestClient::Console(std::string_view line) {
  console::Reply reply = Resolve<console::Console>().Execute(line);
  if (reply.Result != console::Outcome::Ran) throw core::ArgumentError(core::Format("{0}: {1}", line, reply.Text));
  return std::move(reply.Text);
}

}  // namespace tandemere::testing_support
