#pragma once

#include <vector>

#include "client/Play/Input/SimInputProvider.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::engine {
class InputState;
}  // namespace tandemere::engine

namespace tandemere::client {

class CamRig;
class CameraRig;

/// Walks, relative to the camera, and jumps by the keyboard.
class MovementKeys : public Component {
 public:
  static void Describe(Fields<MovementKeys>& fields);

  /// The world's (x, z), of length 1 at most.
  Signal<Vec2> OnInputDirectionChanged;

 protected:
  explicit MovementKeys(Steering::Length length) : length_(length) {}

 private:
  virtual const Camera& PrimaryCamera() const = 0;

  void OnLate() override;
  void OnDestroy() override { steering_.Release(*input_provider_); }

  /// -1, 0 or 1.
  float Axis(const std::vector<Key>& negative, const std::vector<Key>& positive) const;

  std::vector<Key> left_keys_{Key::LeftArrow};
  std::vector<Key> right_keys_{Key::RightArrow};
  std::vector<Key> up_keys_{Key::UpArrow};
  std::vector<Key> down_keys_{Key::DownArrow};
  std::vector<Key> walk_keys_{Key::LeftShift, Key::RightShift};
  std::vector<Key> jump_keys_{Key::Space};

  InputState* input_ = nullptr;
  SimInputProvider* input_provider_ = nullptr;
  Steering::Length length_;
  Steering steering_;
};

/// The keys of the maps that carry a `CamRig`. The walk keys halve the speed.
class DirectionKeys final : public MovementKeys {
 public:
  static void Describe(Fields<DirectionKeys>& fields);
  DirectionKeys() : MovementKeys(Steering::Length::AsGiven) {}

 private:
  const Camera& PrimaryCamera() const override;

  CamRig* cam_rig_ = nullptr;
};

/// The keys of the maps that carry a `CameraRig`, which always ask for full speed.
class _DirectionKeys final : public MovementKeys {
 public:
  static void Describe(Fields<_DirectionKeys>& fields);
  _DirectionKeys() : MovementKeys(Steering::Length::Unit) {}

 private:
  const Camera& PrimaryCamera() const override;

  CameraRig* camera_rig_ = nullptr;
};

}  // namespace tandemere::client
