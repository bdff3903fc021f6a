/*
 * Makes eyes blink by switching between two objects, the authored open eyes and a closed pair made
 * from a template. The closed pair is created once, and enabling the component starts an endless
 * loop that opens, waits, shuts and waits again. Disabling stops that loop.
 */
#include "client/Avatars/Tuvlets/Blinker.h"

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

// Inactive objects must be searched too, since the closed eyes are still hidden when SetOpen
// copies the colours to them.
Renderer& FirstRenderer(const SceneObject& object) {
  return Require(object.GetInChildren<Renderer>(Search::IncludeInactive), "renderer");
}

std::string NameOf(const TDModel* model) { return model ? model->Object().Name() : ""; }

}  // namespace

void Blinker::Describe(Fields<Blinker>& fields) {
  fields.Required("eyesMain", &Blinker::eyes_main_);
  fields.Required("eyesBlinkingTemplate", &Blinker::eyes_blinking_template_);
  fields.Authored("blinkFreqMin", &Blinker::blink_freq_min_);
  fields.Authored("blinkFreqMax", &Blinker::blink_freq_max_);
  fields.Authored("blinkDurationMin", &Blinker::blink_duration_min_);
  fields.Authored("blinkDurationMax", &Blinker::blink_duration_max_);
}

void Blinker::OnCreate() {
  SceneObject& closed = Require(eyes_blinking_template_, "template").Instantiate(Object());
  eyes_blinking_instance_ = &closed;
  closed.SetLayerRecursively(Object().Layer());
  FirstRenderer(closed).SetMaterial(FirstRenderer(*eyes_main_).GetMaterial());

  TDModel* own_model = Object().Get<TDModel>();
  TDModel* closed_model = closed.Get<TDModel>();
  // Blinking works without this link, so a missing model only brings a warning.
  if (own_model && closed_model) {
    own_model->ChildModels.emplace_back(closed_model);
  } else {
    TD_LOG_WARNING("Blinker failed to parent. Blinker script is on TDModel {0} and blink instance is on {1}",
                   NameOf(own_model), NameOf(closed_model));
  }
}

void Blinker::OnEnable() { Start(Blink()); }

Task<> Blinker::Blink() {
  while (true) {
    // Each start begins with open eyes, so a blink that was cut short by disabling doesn't leave
    // them shut.
    SetOpen(true);
    co_await Delay(RandomRange(blink_freq_min_, blink_freq_max_));
    SetOpen(false);
    co_await Delay(RandomRange(blink_duration_min_, blink_duration_max_));
  }
}

void Blinker::SetOpen(bool open) {
  // Generating a model leaves its child models out, so the closed eyes fetch the present colours themselves.
  if (!open) FirstRenderer(*eyes_blinking_instance_).SetPropertyBlock(FirstRenderer(*eyes_main_).GetPropertyBlock());
  eyes_main_->SetActive(open);
  eyes_blinking_instance_->SetActive(!open);
}

}  // namespace tandemere::client
