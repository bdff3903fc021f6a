#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

/// How the editor presents one component type. The trigger and the camera may be empty.
struct ComponentTypeMapping {
  static void Describe(Fields<ComponentTypeMapping>& fields);

  std::string ComponentType;
  std::string AnimTrigger;
  std::string AssociatedCamera;
};

/// The camera that frames each component type, and the avatar's reaction when it changes. A type that is listed twice
/// fails the load.
class TuvletBuilderMapping final : public DataAsset {
 public:
  static void Describe(Fields<TuvletBuilderMapping>& fields);

  /// Both are empty for a type that has none.
  std::string GetAnimationTrigger(std::string_view component_type) const;
  std::string GetAssociatedCamera(std::string_view component_type) const;

 private:
  void OnLoaded(const Node& json) override;
  const ComponentTypeMapping* Find(std::string_view component_type) const;

  std::vector<ComponentTypeMapping> mappings_;
};

}  // namespace tandemere::client
