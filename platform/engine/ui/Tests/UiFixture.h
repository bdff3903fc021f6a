#pragma once

#include <gmock/gmock.h>

#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {

/// An engine with a screen of 540 by 960 pixels, on which a canvas unit is half a pixel.
class UiFixture : public testing::Test {
 protected:
  explicit UiFixture(DisplayMode display = DisplayMode::None) : engine_({.Display = display}) {}

  /// Opens an overlay canvas with these children, and runs a frame.
  void Show(const std::string& children) {
    scene_ = &engine_.Load(R"({"name": "Screen", "components": {"Canvas": {}}, "children": [)" + children + "]}");
    engine_.RunFrames();
  }

  SceneObject& Object(std::string_view name) { return core::Require(scene_->Find(name), "object"); }
  template <class T>
  T& Find(std::string_view name) {
    return Object(name).Require<T>();
  }

  /// The pixel at an object's centre.
  Vec2 PixelOf(std::string_view name) {
    const SceneObject& object = Object(name);
    return Canvas::RootOf(object).WorldToScreen(object.ToWorld(Vec3(Find<UiRect>(name).LocalRect().Center(), 0)));
  }

  void Finger(TouchAction action, Vec2 pixel) {
    engine_->Get<InputState>().InjectTouch(0, action, pixel);
    engine_.RunFrames();
  }
  void Tap(Vec2 pixel) {
    Finger(TouchAction::Down, pixel);
    Finger(TouchAction::Up, pixel);
  }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
};

}  // namespace tandemere::engine
