/*
 * Makes animation known to an engine: its two components first, then the ways to load its assets.
 * Clips come from glTF files, chosen by file ending, or from JSON; rigs, timelines and controllers
 * come from JSON here.
 */
#include "platform/engine/animation/AnimationFiles.h"
#include "platform/engine/animation/ClipFiles.h"
#include "platform/engine/animation/StateBehaviours.h"
#include "platform/engine/animation/TimelineDirector.h"

namespace tandemere::engine {

void RegisterAnimation(Engine& engine) {
  engine.Register<Animator, TimelineDirector>();

  Assets& content = engine.Content();
  for (const char* ending : {".glb", ".gltf"}) {
    // The path's fragment names the animation to take, and an empty one takes the file's first.
    content.AddLoader<AnimationClip>(ending, [](Assets& assets, const std::string& path) {
      return std::make_shared<AnimationClip>(ReadGltfClip(assets.FullPath(path), Assets::Fragment(path)));
    });
  }
  content.AddJsonReader<AnimationClip>(
      [](const core::Node& node, const FieldContext&) { return std::make_shared<AnimationClip>(ReadKeyedClip(node)); });
  content.AddJsonReader<HumanoidRig>([](const core::Node& node, const FieldContext&) {
    return std::make_shared<HumanoidRig>(HumanoidRig::Read(node));
  });
  content.AddJsonReader<Timeline>([](const core::Node& node, const FieldContext& context) {
    return std::make_shared<Timeline>(ReadTimeline(node, context));
  });
  // The behaviour classes are looked up at each read, through a reference to the engine.
  content.AddJsonReader<AnimatorController>([&engine](const core::Node& node, const FieldContext& context) {
    return std::make_shared<AnimatorController>(ReadController(node, context, engine.Get<StateBehaviours>()));
  });
}

}  // namespace tandemere::engine
