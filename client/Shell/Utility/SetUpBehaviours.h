#pragma once

#include <memory>
#include <string>

#include "client/Prelude.h"

namespace tandemere::engine {
class Material;
}

// Components that do one thing when their object is created.
namespace tandemere::client {

/// Changes a colour of a shared material, and so of everything that uses it, for as long as it exists.
class SetMaterialColour final : public Component {
 public:
  static void Describe(Fields<SetMaterialColour>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::shared_ptr<Material> material_;
  std::string parameter_;
  Color colour_;
  Color found_colour_;
};

/// Has its object's world canvas touched through the main camera.
class SetWorldCanvasCamToMain final : public Component {
  void OnCreate() override;
};

class DisableOnAwake final : public Component {
  void OnCreate() override { Object().SetActive(false); }
};

}  // namespace tandemere::client
