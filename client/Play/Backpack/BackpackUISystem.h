#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::console {
class Console;
}  // namespace tandemere::console

namespace tandemere::engine {
class UiButton;
class UiImage;
class UiText;
struct Sprite;
}  // namespace tandemere::engine

namespace tandemere::runner {
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventCooldownEnded;
}  // namespace tandemere::sim

namespace tandemere::client {

class BackpackItemDataAsset;

/// A button of an item, with the image whose fill shows what is left of the item's rest.
struct ItemButton {
  static void Describe(Fields<ItemButton>& fields);

  Handle<UiButton> Button;
  Handle<UiImage> CooldownImage;
};

/// What the displays of all items share: their buttons are off while the local player's item rests, and pulse when it
/// is ready again. A subclass adds the commands that they send.
class BackpackUISystem : public Component, public EventTarget {
 public:
  static void Describe(Fields<BackpackUISystem>& fields);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  static bool IsLocalPlayer(lockstep::EntityRef entity);

  runner::EventDispatcher* events_ = nullptr;
  console::Console* console_ = nullptr;
  /// Events and console commands, which last while it is enabled.
  Subscriptions subscriptions_;

 private:
  void OnFrame() override;
  void HandleEventCooldownEnded(const sim::EventCooldownEnded& event);

  void ResetButtons() { SetButtons(0, true); }
  /// `cooldown_value` runs from 1 down to 0.
  void CoolButtons(float cooldown_value) { SetButtons(cooldown_value, false); }
  void SetButtons(float fill, bool interactable);
  void AnimateButtons();

  std::vector<ItemButton> item_buttons_;
  std::shared_ptr<BackpackItemDataAsset> backpack_item_data_asset_;
  bool animate_button_ = true;
  float button_ready_max_size_ = 1.3f;
  /// Seconds for each half of the pulse.
  float button_ready_anim_duration_ = 0.1f;

  /// The item's whole rest, in seconds.
  float cooldown_max_ = 0;
};

}  // namespace tandemere::client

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
