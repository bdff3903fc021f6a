#pragma once

#include <string>
#include <string_view>

#include "platform/core/Node.h"
#include "platform/engine/animation/AnimationClip.h"

namespace tandemere::engine {

/// Reads the animation of a glTF file that has a name, or its first if `name` is empty.
AnimationClip ReadGltfClip(const std::string& path, std::string_view name);

/// Reads a clip whose keys are written out in JSON.
AnimationClip ReadKeyedClip(const core::Node& node);

}  // namespace tandemere::engine
