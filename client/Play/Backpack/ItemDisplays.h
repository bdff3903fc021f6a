#pragma once

#include <string>

#include "client/Play/Backpack/BackpackUISystem.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::engine {
struct Sprite;
class UiText;
}  // namespace tandemere::engine

// A button only sends a command, and only while a game runs; what comes of it is up to the simulation.
namespace tandemere::client {

/// The three hands of rock-paper-scissors.
class RPSSystem final : public BackpackUISystem {
 public:
  void PlayRPS(sim::RPSState state);
  void PlayRock() { PlayRPS(sim::RPSState::Rock); }
  void PlayPaper() { PlayRPS(sim::RPSState::Paper); }
  void PlayScissors() { PlayRPS(sim::RPSState::Scissors); }

 private:
  void OnEnable() override;
  void ListMethods(Methods& methods) override;
};

/// The coin's button.
class CoinSystem final : public BackpackUISystem {
 public:
  void FlipCoin();

 private:
  void OnEnable() override;
  void ListMethods(Methods& methods) override { methods.Add("FlipCoin", this, &CoinSystem::FlipCoin); }
};

/// One look of the die's button.
struct ButtonViewState {
  static void Describe(Fields<ButtonViewState>& fields);

  std::string Text;
  Color BackgroundColor = kWhite;
  std::shared_ptr<Sprite> Icon;
};

/// The die's button, which starts a roll and then stops it.
class DiceRollSystem final : public BackpackUISystem {
 public:
  static void Describe(Fields<DiceRollSystem>& fields);

  void StartDiceRoll();
  void EndDiceRoll();
  /// Does nothing until the simulation has answered the last click.
  void Click();

 private:
  void OnStart() override;
  void OnEnable() override;
  void ListMethods(Methods& methods) override { methods.Add("Click", this, &DiceRollSystem::Click); }

  template <class Event>
  void TakeAsAnswer(bool rolling);
  void SetInitialState();
  void SetRolling(bool rolling);
  void SetState(const ButtonViewState& state);

  ButtonViewState start_dice_roll_state_;
  ButtonViewState stop_dice_roll_state_;
  Handle<UiText> button_text_;
  Handle<UiImage> button_bg_image_;
  Handle<UiImage> icon_image_;

  bool rolling_ = false;
  bool waiting_ = false;
};

}  // namespace tandemere::client
