#include "client/Play/Backpack/BackpackUISystem.h"

#include "client/Play/Backpack/BackpackAssets.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Controls.h"
#include "platform/runner/Dispatchers.h"
#include "simulation/model/Frame.h"
#include "simulation/model/events/BackpackEvents.h"

namespace tandemere::client {
namespace {

/// None when the character carries nothing.
lockstep::EntityRef ItemOf(const LocalEntity& local) {
  const auto* backpack = local.Frame.TryGet<sim::Backpack>(local.Entity);
  return backpack ? backpack->ItemInstance : lockstep::EntityRef();
}

}  // namespace

void ItemButton::Describe(Fields<ItemButton>& fields) {
  fields.Required("button", &ItemButton::Button);
  fields.Required("cooldownImage", &ItemButton::CooldownImage);
}

void BackpackUISystem::Describe(Fields<BackpackUISystem>& fields) {
  fields.Required("itemButtons", &BackpackUISystem::item_buttons_);
  fields.Required("backpackItemDataAsset", &BackpackUISystem::backpack_item_data_asset_);
  fields.Authored("animateButton", &BackpackUISystem::animate_button_);
  fields.Authored("buttonReadyMaxSize", &BackpackUISystem::button_ready_max_size_);
  fields.Authored("buttonReadyAnimDuration", &BackpackUISystem::button_ready_anim_duration_);
  fields.Injected(&BackpackUISystem::events_);
  fields.Injected(&BackpackUISystem::console_);
}

void BackpackUISystem::OnStart() {
  ResetButtons();
  cooldown_max_ = runner::ToFloat(Require(backpack_item_data_asset_, "item").Settings().Cooldown);
}

void BackpackUISystem::OnEnable() {
  subscriptions_ += events_->Subscribe(this, &BackpackUISystem::HandleEventCooldownEnded);
}

void BackpackUISystem::OnFrame() {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  const auto* cooldown = local ? local->Frame.TryGet<sim::Cooldown>(ItemOf(*local)) : nullptr;
  if (!cooldown) return ResetButtons();
  CoolButtons(cooldown_max_ > 0 ? runner::ToFloat(cooldown->Value) / cooldown_max_ : 0);
}

void BackpackUISystem::HandleEventCooldownEnded(const sim::EventCooldownEnded& event) {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  if (animate_button_ && local && ItemOf(*local) == event.EntityRef) AnimateButtons();
}

bool BackpackUISystem::IsLocalPlayer(lockstep::EntityRef entity) {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  return local && local->Entity == entity;
}

void BackpackUISystem::SetButtons(float fill, bool interactable) {
  for (const ItemButton& item_button : item_buttons_) {
    item_button.CooldownImage->SetFillAmount(fill);
    item_button.Button->SetInteractable(interactable);
  }
}

void BackpackUISystem::AnimateButtons() {
  for (const ItemButton& item_button : item_buttons_) {
    SceneObject& button = item_button.Button->Object();
    tween::NewSequence(button)
        .Then(tween::Scale(button, Vec3(button_ready_max_size_), button_ready_anim_duration_))
        .Then(tween::Scale(button, kOne, button_ready_anim_duration_))
        .WithEase(Ease::InOutSine);
  }
}

}  // namespace tandemere::client
