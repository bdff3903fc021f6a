#include "platform/engine/render/Material.h"

#include <utility>

namespace tandemere::engine {

Material::Material(std::shared_ptr<Shader> shader, RenderState state)
    : PropertyBlock(shader->Defaults()), State(state), shader_(std::move(shader)) {}

}  // namespace tandemere::engine
