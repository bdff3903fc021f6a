#pragma once

#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

class InputSystem;

/// Something that reads the touches while its `InputManager` is the active one.
class InputProcessor : public Component {
 public:
  virtual void SetInputActive(bool active) = 0;
};

/// A group of processors that listen while this is the enabled manager of the highest layer.
class InputManager final : public Component {
 public:
  static void Describe(Fields<InputManager>& fields);

  int Layer() const { return layer_; }
  bool IsActive() const { return is_active_; }
  /// For the `InputSystem` only.
  void SetInputActive(bool active);

 private:
  void OnEnable() override;
  void OnDisable() override;

  int layer_ = 0;
  std::vector<Handle<InputProcessor>> input_processors_;
  InputSystem* input_system_ = nullptr;
  bool is_active_ = false;
};

}  // namespace tandemere::client
