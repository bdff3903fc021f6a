/*
 * Gives the rock-paper-scissors, coin and die displays their commands, on top of the shared button
 * behaviour. Each can be worked from its buttons or from the console, and both ways end in
 * SendIfPlaying. The die also listens for the simulation's answers, which set rolling_ and so
 * decide what the next click sends.
 */
#include "client/Play/Backpack/ItemDisplays.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/engine/ui/UiText.h"
#include "platform/runner/Dispatchers.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/events/BackpackEvents.h"

namespace tandemere::client {
namespace {

using SimRunnerExtensions::SendIfPlaying;

}  // namespace

// Rock-paper-scissors.

void RPSSystem::OnEnable() {
  // The base subscribes to the end of the cooldown; the command added next goes into the same
  // subscriptions_ and ends with it on disable.
  BackpackUISystem::OnEnable();
  subscriptions_ += console_->Add("rps.play state", "", this, &RPSSystem::PlayRPS);
}

void RPSSystem::ListMethods(Methods& methods) {
  // PlayRPS needs a state, so each hand is listed as a method without parameters.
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
  BackpackUISystem::OnStart();
  SetInitialState();
}

template <class Event>
void DiceRollSystem::TakeAsAnswer(bool rolling) {
  subscriptions_ += events_->Subscribe<Event>([this, rolling](const Event& event) {
    if (!IsLocalPlayer(event.EntityRef)) return;
    // Any of the three roll events frees the button, even one brought about by a console command.
    waiting_ = false;
    SetRolling(rolling);
  });
}

void DiceRollSystem::OnEnable() {
  BackpackUISystem::OnEnable();
  subscriptions_ += console_->Add("dice.start-roll", "", this, &DiceRollSystem::StartDiceRoll);
  subscriptions_ += console_->Add("dice.end-roll", "", this, &DiceRollSystem::EndDiceRoll);
  TakeAsAnswer<sim::EventDiceRollStarted>(true);
  // A finished and a cancelled roll both lead back to the start look.
  TakeAsAnswer<sim::EventDiceRollComplete>(false);
  TakeAsAnswer<sim::EventDiceRollCanceled>(false);
}

void DiceRollSystem::StartDiceRoll() { SendIfPlaying(sim::StartDiceRollCmd()); }

void DiceRollSystem::EndDiceRoll() { SendIfPlaying(sim::EndDiceRollCmd()); }

void DiceRollSystem::Click() {
  // Two quick clicks send one command: the second finds waiting_ set and is dropped.
  if (waiting_ || !SimRunnerExtensions::TryGetLocalVerifiedEntity()) return;
  if (rolling_) {
    EndDiceRoll();
  } else {
    StartDiceRoll();
  }
  // rolling_ isn't touched here. It changes when the answer comes, so the look never runs ahead of
  // the simulation.
  waiting_ = true;
}

void DiceRollSystem::SetInitialState() {
  if (const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity()) {
    SetRolling(local->Frame.Has<sim::DiceRolling>(local->Entity));
  }
}

void DiceRollSystem::SetRolling(bool rolling) {
  // Click reads this flag, so it is set together with the look.
  rolling_ = rolling;
  SetState(rolling ? stop_dice_roll_state_ : start_dice_roll_state_);
}

void DiceRollSystem::SetState(const ButtonViewState& state) {
  button_text_->SetText(state.Text);
  button_bg_image_->SetColor(state.BackgroundColor);
  icon_image_->SetSprite(state.Icon);
}

}  // namespace tandemere::client
