#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Fields.h"

namespace tandemere::engine {

/// Teaches `assets` to load textures, sprites, shaders, materials, models and their meshes, and models as templates.
void AddRenderLoaders(Assets& assets);

/// Adds the members of a JSON object to a block: numbers, lists of up to four numbers, colours, and textures by path.
void ReadProperties(const core::Node& properties, PropertyBlock& block, const FieldContext& context);

}  // namespace tandemere::engine
