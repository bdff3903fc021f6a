#pragma once

#include <string>
#include <string_view>

#include "platform/core/Node.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/scene/Fields.h"

// The JSON forms of controllers and timelines, which docs/engine/animation.md describes.
namespace tandemere::engine {

class StateBehaviours;

AnimatorController ReadController(const core::Node& node, const FieldContext& context,
                                  const StateBehaviours& behaviours);
Timeline ReadTimeline(const core::Node& node, const FieldContext& context);

}  // namespace tandemere::engine

namespace tandemere::engine {

/// Reads the animation of a glTF file that has a name, or its first if `name` is empty.
AnimationClip ReadGltfClip(const std::string& path, std::string_view name);

/// Reads a clip whose keys are written out in JSON.
AnimationClip ReadKeyedClip(const core::Node& node);

}  // namespace tandemere::engine
