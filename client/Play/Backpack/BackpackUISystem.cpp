/*
 * Drives the on-screen buttons of the local player's backpack item. On every frame it reads the
 * item's cooldown from the verified frame and sets the fill and the usability of all buttons,
 * against the full cooldown that OnStart has read from the item's asset. Clicks and console
 * commands send commands to the simulation, and the look changes only with what its frames and
 * events report. The die adds a small state machine: after a click, further clicks are dropped
 * until an event about the local player arrives.
 */
#include "client/Play/Backpack/BackpackUISystem.h"

#include "client/Play/Backpack/BackpackSystem.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiGraphic.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::client {
namespace {

/// None when the character carries nothing.
lockstep::EntityRef ItemOf(const LocalEntity& local) {
  // Read from the character's entity; a character without a Backpack component counts as one that
  // carries nothing.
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
  // The cooldown sits on the item's entity, not on the character's, so the item is looked up
  // first.
  const auto* cooldown = local ? local->Frame.TryGet<sim::Cooldown>(ItemOf(*local)) : nullptr;
  if (!cooldown) return ResetButtons();
  // With 3 of 4 seconds left the fill is 0.75. A maximum of 0 must not be divided by; the fill is
  // then 0, but the buttons stay off while the component is there.
  CoolButtons(cooldown_max_ > 0 ? runner::ToFloat(cooldown->Value) / cooldown_max_ : 0);
}

void BackpackUISystem::HandleEventCooldownEnded(const sim::EventCooldownEnded& event) {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  // The event names the item, so it is compared with what the local player carries now. Another
  // player's item, or one put away since, gives no pulse.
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
    // With the default values a button grows to 1.3 in 0.1 s and shrinks back in another 0.1 s. It
    // ends at scale 1, whatever scale it had before.
    tween::NewSequence(button)
        .Then(tween::Scale(button, Vec3(button_ready_max_size_), button_ready_anim_duration_))
        .Then(tween::Scale(button, kOne, button_ready_anim_duration_))
        .WithEase(Ease::InOutSine);
  }
}

namespace {

using SimRunnerExtensions::SendIfPlaying;

}  // namespace

// Rock-paper-scissors.

void RPSSystem::OnEnable() {
  // The override replaces the base's OnEnable, so without this call the buttons would no longer
  // pulse when the cooldown ends.
  BackpackUISystem::OnEnable();
  subscriptions_ += console_->Add("rps.play state", "", this, &RPSSystem::PlayRPS);
}

void RPSSystem::ListMethods(Methods& methods) {
  methods.Add("PlayRock", this, &RPSSystem::PlayRock);
  methods.Add("PlayPaper", this, &RPSSystem::PlayPaper);
  methods.Add("PlayScissors", this, &RPSSystem::PlayScissors);
}

void RPSSystem::PlayRPS(sim::RPSState state) {
  sim::PlayRPSCmd command;
  command.Value = state;
  SendIfPlaying(command);
}

// The coin.

void CoinSystem::OnEnable() {
  BackpackUISystem::OnEnable();
  subscriptions_ += console_->Add("coin.flip", "", this, &CoinSystem::FlipCoin);
}

void CoinSystem::FlipCoin() { SendIfPlaying(sim::FlipCoinCmd()); }

// The die.

void ButtonViewState::Describe(Fields<ButtonViewState>& fields) {
  fields.Authored("Text", &ButtonViewState::Text);
  fields.Authored("BackgroundColor", &ButtonViewState::BackgroundColor);
  fields.Authored("Icon", &ButtonViewState::Icon);
}

void DiceRollSystem::Describe(Fields<DiceRollSystem>& fields) {
  fields.Inherit<BackpackUISystem>();
  fields.Required("StartDiceRollState", &DiceRollSystem::start_dice_roll_state_);
  fields.Required("StopDiceRollState", &DiceRollSystem::stop_dice_roll_state_);
  fields.Required("buttonText", &DiceRollSystem::button_text_);
  fields.Required("buttonBGImage", &DiceRollSystem::button_bg_image_);
  fields.Required("iconImage", &DiceRollSystem::icon_image_);
}

void DiceRollSystem::OnStart() {
  // The base reads the full cooldown here; without it the fill would stay at 0 during a cooldown.
  BackpackUISystem::OnStart();
  SetInitialState();
}

template <class Event>
void DiceRollSystem::TakeAsAnswer(bool rolling) {
  subscriptions_ += events_->Subscribe<Event>([this, rolling](const Event& event) {
    // These events come for every player's die, and somebody else's roll must neither free this
    // button nor change its look.
    if (!IsLocalPlayer(event.EntityRef)) return;
    waiting_ = false;
    SetRolling(rolling);
  });
}

void DiceRollSystem::OnEnable() {
  BackpackUISystem::OnEnable();
  subscriptions_ += console_->Add("dice.start-roll", "", this, &DiceRollSystem::StartDiceRoll);
  subscriptions_ += console_->Add("dice.end-roll", "", this, &DiceRollSystem::EndDiceRoll);
  TakeAsAnswer<sim::EventDiceRollStarted>(true);
  TakeAsAnswer<sim::EventDiceRollComplete>(false);
  TakeAsAnswer<sim::EventDiceRollCanceled>(false);
}

void DiceRollSystem::StartDiceRoll() { SendIfPlaying(sim::StartDiceRollCmd()); }

void DiceRollSystem::EndDiceRoll() { SendIfPlaying(sim::EndDiceRollCmd()); }

void DiceRollSystem::Click() {
  // Without a local entity no answer could come, so the click is dropped before waiting_ is set.
  if (waiting_ || !SimRunnerExtensions::TryGetLocalVerifiedEntity()) return;
  if (rolling_) {
    EndDiceRoll();
  } else {
    StartDiceRoll();
  }
  waiting_ = true;
}

void DiceRollSystem::SetInitialState() {
  if (const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity()) {
    // A roll that began before this display existed has sent its start event already, so the frame
    // is asked instead. Without a local entity the look stays as it was authored.
    SetRolling(local->Frame.Has<sim::DiceRolling>(local->Entity));
  }
}

void DiceRollSystem::SetRolling(bool rolling) {
  rolling_ = rolling;
  // The button shows what the next click will do: the stop look while the die rolls, the start
  // look otherwise.
  SetState(rolling ? stop_dice_roll_state_ : start_dice_roll_state_);
}

void DiceRollSystem::SetState(const ButtonViewState& state) {
  button_text_->SetText(state.Text);
  button_bg_image_->SetColor(state.BackgroundColor);
  icon_image_->SetSprite(state.Icon);
}

}  // namespace tandemere::client
