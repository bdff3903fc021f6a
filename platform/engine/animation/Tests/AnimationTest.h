/*
 * Gives the animation tests a running engine on a temporary content folder, a figure of nested
 * named objects with an animator, and helpers that load assets from JSON and read the pose back.
 * Members are built in declaration order, as the engine needs the folder, the scene the engine and
 * the animator the scene. The constructor's body writes the clips last, which is in time because
 * the figure names none of them and content is read when a test asks for it.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/engine/animation/Animator.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {

/// A small figure with an animator, and clips whose values are easy to follow.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    folder_.Write("clips.json", R"({
      "Slide": {"tracks": [{"object": "Hips", "property": "Position", "keys": [[0, [0, 1, 0]], [1, [8, 1, 0]]]}]},
      "Stride": {"loop": true,
                 "tracks": [{"object": "Hips", "property": "Position", "keys": [[0, [0, 1, 0]], [2, [16, 1, 0]]]}]},
      "Aside": {"tracks": [{"object": "Hips", "property": "Position", "keys": [[0, [100, 1, 0]]]}]},
      "Turn": {"tracks": [
        {"object": "LeftHand", "property": "Rotation", "keys": [[0, [0, 10, 0]], [1, [0, 70, 0]]]},
        {"object": "Thumb", "property": "Rotation", "keys": [[0, [0, 10, 0]], [1, [0, 70, 0]]]},
        {"object": "LeftFoot", "property": "Rotation", "keys": [[0, [0, 10, 0]], [1, [0, 70, 0]]]}]},
      "Swell": {"tracks": [{"object": "Hips", "property": "Scale", "keys": [[0, 3]]}]}})");
  }

  template <class T>
  std::shared_ptr<T> Make(std::string_view json) {
    // A new file name each time, since assets are cached by path and a reused one would give back
    // the earlier asset.
    const std::string path = std::to_string(files_++) + ".json";
    folder_.Write(path, json);
    return engine_->Content().Load<T>(path);
  }
  std::shared_ptr<AnimationClip> Clip(const std::string& name) {
    return engine_->Content().Load<AnimationClip>("clips.json#" + name);
  }
  void UseController(std::string_view json) { animator_.SetController(Make<AnimatorController>(json)); }

  /// In quarters of a second, which add up exactly.
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 4), 0.25); }
  SceneObject& Part(std::string_view name) const { return *animator_.Object().FindBelow(name); }
  float HipsX() const { return Part("Hips").LocalPosition().x; }
  float Yaw(std::string_view name) const { return EulerAngles(Part(name).LocalRotation()).y; }

  testing_support::TemporaryFolder folder_;
  int files_ = 0;
  testing_support::TestEngine engine_{{.ContentFolder = folder_.Path()}};
  // `LeftFoot` occurs twice, on the carried Doll and under Hips, so tests reach it through its
  // parent. Hips rest at x = -4, a value no clip above keys, so a return to the rest pose can be
  // recognised.
  Scene& scene_ = engine_.Load(R"({"name": "Figure", "components": {"Animator": {"rig": {}}}, "children": [
      {"name": "Hips", "position": [-4, 1, 0], "children": [
        {"name": "LeftHand", "children": [{"name": "Thumb"}, {"name": "Doll", "children": [{"name": "LeftFoot"}]}]},
        {"name": "LeftFoot"}]}]})");
  Animator& animator_ = *scene_.FindComponent<Animator>();
};

}  // namespace tandemere::engine
