#pragma once

#include <gtest/gtest.h>

#include "platform/engine/input/InputState.h"
#include "tests/client/TestClient.h"

namespace tandemere::testing_support {

/// A fixture for tests that open a scene in the whole client, on a screen of 540 by 960, and put fingers on it.
class TouchScreen : public testing::Test {
 protected:
  explicit TouchScreen(engine::EngineSettings settings = {}) : client_(std::move(settings)) {}

  /// Opens one of the shipped maps, without a game in it.
  void OpenMap(std::string_view name) {
    client_.Engine->GetScenes().Load(name);
    Frames(2);
    scene_ = client_.Engine->GetScenes().Find(name);
    ASSERT_TRUE(scene_);
  }

  /// Joins a space, and runs until the local player has settled in it.
  void Join(std::string_view map_name) {
    client_.Join(map_name);
    scene_ = &client_.MapScene();
    Seconds(3);
  }

  template <class T>
  T& Find() const {
    return core::Require(scene_->FindComponent<T>(), "component");
  }
  engine::SceneObject& Object(std::string_view name) const { return core::Require(scene_->Find(name), "object"); }
  engine::InputState& Input() { return client_.Engine->Get<engine::InputState>(); }

  // Each takes effect in the next frame.
  void Press(int finger, engine::Vec2 pixel) { Input().InjectTouch(finger, engine::TouchAction::Down, pixel); }
  void Move(int finger, engine::Vec2 pixel) { Input().InjectTouch(finger, engine::TouchAction::Move, pixel); }
  void Lift(int finger, engine::Vec2 pixel) { Input().InjectTouch(finger, engine::TouchAction::Up, pixel); }
  /// One finger down for a few frames, and up again; returns once the lift has been seen.
  void Tap(engine::Vec2 pixel) {
    Press(0, pixel);
    Frames(3);
    Lift(0, pixel);
    Frames(3);
  }

  void Frames(int count) { client_.Engine.RunFrames(count); }
  void Seconds(double seconds) { client_.Engine.RunFor(seconds); }

  TestClient client_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace tandemere::testing_support
