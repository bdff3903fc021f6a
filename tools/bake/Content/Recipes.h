#pragma once

#include <string>
#include <vector>

#include "tools/bake/Recipe/Library.h"

namespace tandemere::bake {

/// What baking one source gave.
struct Product {
  std::vector<std::string> Files;  ///< The bytes of each of its outputs, in order.
  std::string Summary;             ///< Such as "312 triangles"; empty for a copy.
};

/// The paths that a source turns into: a recipe's results, none for a file that only other recipes read, and for
/// anything else its own.
std::vector<std::string> OutputsOf(const std::string& source);

bool IsRecipe(const std::string& source);

Product BakeRecipe(const std::string& source, Library& library);

}  // namespace tandemere::bake
