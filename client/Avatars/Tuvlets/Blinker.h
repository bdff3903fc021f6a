#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::client {

/// On an eyes model: every now and then shows closed eyes in place of the open ones.
class Blinker final : public Component {
 public:
  static void Describe(Fields<Blinker>& fields);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

  Task<> Blink();
  void SetOpen(bool open);

  Handle<SceneObject> eyes_main_;
  TemplateRef eyes_blinking_template_;
  // In seconds: how long the eyes stay open, and how long shut.
  float blink_freq_min_ = 0.5f;
  float blink_freq_max_ = 2;
  float blink_duration_min_ = 0.05f;
  float blink_duration_max_ = 0.15f;

  Handle<SceneObject> eyes_blinking_instance_;
};

}  // namespace tandemere::client
