#pragma once

#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

/// Tops the countdown that is put in front of the camera for the last seconds of a warm-up. It shows the digit that the
/// verified warm-up time has come to, however long this device's own frames took, so that every device shows the same
/// one, and "GO!" once the match has begun. It destroys its object when the match has run for "goSeconds", or when
/// there is neither a warm-up nor a match to count.
class WarmupCountdown final : public Component {
 public:
  static void Describe(Fields<WarmupCountdown>& fields);

 private:
  void OnCreate() override { Show(); }
  void OnFrame() override { Show(); }
  void Show();

  /// The first shows while the last second runs, the second during the one before, and so on.
  std::vector<Handle<SceneObject>> digits_;
  Handle<SceneObject> go_;
  float go_seconds_ = 1;
  Handle<SceneObject> shown_;
};

}  // namespace tandemere::client
