/*
 * Answers which animation trigger and which camera belong to a component type, from a list that is
 * read as data and checked once it is loaded. Both getters go through Find, which scans the list
 * and gives null for an unknown type.
 */
#include "client/Avatars/TuvletBuilder/TuvletBuilderMapping.h"

#include <algorithm>

namespace tandemere::client {

void ComponentTypeMapping::Describe(Fields<ComponentTypeMapping>& fields) {
  fields.Required("ComponentType", &ComponentTypeMapping::ComponentType);
  fields.Authored("AnimTrigger", &ComponentTypeMapping::AnimTrigger);
  fields.Authored("AssociatedCamera", &ComponentTypeMapping::AssociatedCamera);
}

void TuvletBuilderMapping::Describe(Fields<TuvletBuilderMapping>& fields) {
  fields.Required("componentTypeMapping", &TuvletBuilderMapping::mappings_);
}

void TuvletBuilderMapping::OnLoaded(const Node& json) {
  for (const ComponentTypeMapping& mapping : mappings_) {
    // Find returns the first match, so a second entry of the same type finds the earlier one's
    // address instead of its own. The loop must therefore take references, as a copy would match
    // no address.
    if (Find(mapping.ComponentType) != &mapping)
      json["componentTypeMapping"].Fail(mapping.ComponentType + " is listed twice");
  }
}

std::string TuvletBuilderMapping::GetAnimationTrigger(std::string_view component_type) const {
  const ComponentTypeMapping* mapping = Find(component_type);
  return mapping ? mapping->AnimTrigger : "";
}

std::string TuvletBuilderMapping::GetAssociatedCamera(std::string_view component_type) const {
  const ComponentTypeMapping* mapping = Find(component_type);
  return mapping ? mapping->AssociatedCamera : "";
}

const ComponentTypeMapping* TuvletBuilderMapping::Find(std::string_view component_type) const {
  const auto found = std::ranges::find(mappings_, component_type, &ComponentTypeMapping::ComponentType);
  return found == mappings_.end() ? nullptr : &*found;
}

}  // namespace tandemere::client
