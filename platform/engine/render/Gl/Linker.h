#pragma once

#include "platform/engine/render/Gl/Device.h"

namespace tandemere::engine::gl {

/// Compiles one variant of a shader into the program `name`. A failure is logged and leaves `Linked` false.
Program Link(Object name, const Shader& shader, const Variant& variant);

}  // namespace tandemere::engine::gl
