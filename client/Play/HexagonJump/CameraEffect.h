#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

/// Tops an effect that is put in front of the camera and left to itself: destroys it after "seconds".
class CameraEffect final : public Component {
 public:
  static void Describe(Fields<CameraEffect>& fields) { fields.Required("seconds", &CameraEffect::seconds_); }

 private:
  void OnCreate() override { Run(Expire()); }

  Task<> Expire() {
    co_await Delay(seconds_);
    Object().Destroy();
  }

  float seconds_ = 0;
};

}  // namespace tandemere::client
