#pragma once

#include <gtest/gtest.h>

#include "client/Avatars/presentation-layer/ContentService.h"
#include "client/Avatars/presentation-layer/Presentation.h"
#include "client/Avatars/presentation-layer/TuvletView.h"
#include "platform/engine/scene/Scenes.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

void RegisterPresentationLayer(Engine& engine);

/// The presentation library alone, with the shipped content and none of it loaded yet.
class PresentationFixture : public testing::Test {
 protected:
  explicit PresentationFixture(EngineSettings settings = {}) : engine_(std::move(settings)) {
    RegisterPresentationLayer(*engine_);
    root_ = engine_.Load(R"({"name": "Avatars"})").Roots().front();
    presentation_.emplace(engine_->Content().Load<Template>("presentation/TuvletView.json"), *root_);
  }

  void InitializeContent() { ContentService::InitializeContentService("presentation/catalog.json"); }

  void LoadContent() {
    InitializeContent();
    ContentService::FloodLoad();
    engine_.RunFrames(2);
  }

  /// The id of a skin in one of the files of presentation/skins, such as "hair.json#bob".
  int32_t IdOf(const std::string& skin) { return engine_->Content().Load<Skin>("presentation/skins/" + skin)->GetID(); }

  /// Spawns an avatar, and returns its top object.
  SceneObject& Spawn(const TuvletState& state = TuvletState::Neutral(1, 0)) {
    EXPECT_TRUE(presentation_->TuvletSpawn(state.InstanceId, state));
    return *root_->Children().back();
  }

  testing_support::LogCapture log_;
  testing_support::TestEngine engine_;
  SceneObject* root_ = nullptr;
  std::optional<Presentation> presentation_;
};

}  // namespace tandemere::client
