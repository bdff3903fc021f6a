#pragma once

#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// Where the copies of a part go, relative to its "at": from its "ring", "row", "scatter" or "places".
/// A part with none of them has one copy, in place.
std::vector<Mat4> ReadRepetition(const Value& part, Vec3 ring_axis);

/// The scales that give a part and its reflections in each of the axes that its "mirror" names.
std::vector<Vec3> ReadReflections(const Value& part);

}  // namespace tandemere::bake
