/*
 * Reads and parses each file once and keeps the result, so LoadedPaths can list what was used.
 */
#include "tools/bake/Recipe/Library.h"

#include "platform/core/Files.h"

namespace tandemere::bake {

// Asking does not record the path; Load does.
bool Library::Has(const std::string& path) const {
  return loaded_.contains(path) || core::FileExists(core::JoinPath(root_, path));
}

core::Node Library::Load(const std::string& path) {
  // The right side runs first, so a failed read or parse leaves no entry behind.
  if (!loaded_.contains(path)) loaded_[path] = core::Node::Parse(core::ReadFile(core::JoinPath(root_, path)), path);
  return loaded_.at(path);
}

std::vector<std::string> Library::LoadedPaths() const {
  std::vector<std::string> paths;
  paths.reserve(loaded_.size());
  for (const auto& [path, node] : loaded_) paths.push_back(path);
  return paths;
}

}  // namespace tandemere::bake
