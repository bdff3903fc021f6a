#pragma once

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "schemas/EnvelopeJson.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

/// The whole client, with the host's part in feature flags and a way to change scenes without a game.
class ShellTest : public testing::Test {
 protected:
  explicit ShellTest(EngineSettings settings = {}) : client_(std::move(settings)) {}

  void Configure(BuildType build_type = BuildType::Prod) {
    client_.Host.Clear();
    client_.Host.Deliver(FBSetEngineConfigRequest{build_type});
    client_.Engine.RunFrames(2);
  }

  /// Answers each experiment that has been asked about, with a failure when there is no value.
  void AnswerExperiments(const std::optional<std::string>& value) {
    const std::string fields = value ? "variant: " + QuoteJson(*value) : "result: Error";
    for (const auto& request : client_.Host.Sent<FBRequestExperimentVariantRequest>()) {
      // As JSON, since the answer's model doesn't write its variant.
      client_.Host.Deliver(schemas::EnvelopeFromJson(
          "{payload_type: experiments_request_variant_Response, message_type: Response, payload: {" + fields +
          "}, associated_request_id: {uuidString: " + QuoteJson(request.Id) + "}}"));
    }
    client_.Engine.RunFrames(2);
  }

  void Load(const std::string& name) { Finish(scene_manager_.TryLoadScene(name)); }
  void Unload(const std::string& name) { Finish(scene_manager_.TryUnloadScene(name)); }

  SceneObject& RootObject(std::string_view name) { return Require(scenes_.Persistent().Find(name), "object"); }

  testing_support::LogCapture log_;
  testing_support::TestClient client_;
  Scenes& scenes_ = client_.Engine->GetScenes();
  SceneManager& scene_manager_ = client_.Resolve<SceneManager>();

 private:
  void Finish(const std::optional<SceneOperation>& operation) {
    client_.Engine.RunFrames();
    if (!operation || !operation->Succeeded()) throw InvalidOperationError("The scene operation didn't succeed.");
  }
};

}  // namespace tandemere::client
