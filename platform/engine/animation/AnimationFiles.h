#pragma once

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/Timeline.h"
#include "platform/engine/scene/Fields.h"

// The JSON forms of controllers and timelines, which docs/engine/animation.md describes.
namespace tandemere::engine {

class StateBehaviours;

AnimatorController ReadController(const core::Node& node, const FieldContext& context,
                                  const StateBehaviours& behaviours);
Timeline ReadTimeline(const core::Node& node, const FieldContext& context);

}  // namespace tandemere::engine
