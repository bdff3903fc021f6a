#pragma once

#include <string>

#include "tools/bake/Clip/Clip.h"
#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// The bytes of a .glb file. The game's space is left-handed and glTF's right-handed, so x is negated on the way.
std::string ToGlb(const Model& model);
std::string ToGlb(const Clip& clip);

}  // namespace tandemere::bake
