#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Node.h"

namespace tandemere::bake {

/// The files that one recipe reads. It remembers them, so the recipe is baked again when any of them changes.
/// Paths are relative to the content root.
class Library {
 public:
  explicit Library(std::string root) : root_(std::move(root)) {}

  bool Has(const std::string& path) const;
  core::Node Load(const std::string& path);

  std::vector<std::string> LoadedPaths() const;

 private:
  std::string root_;
  std::map<std::string, core::Node> loaded_;
};

}  // namespace tandemere::bake
