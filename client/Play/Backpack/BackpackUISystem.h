#pragma once

#include <memory>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/lockstep/ecs/EntityRef.h"

namespace tandemere::console {
class Console;
}
namespace tandemere::engine {
class UiButton;
class UiImage;
}  // namespace tandemere::engine
namespace tandemere::runner {
class EventDispatcher;
}
namespace tandemere::sim {
struct EventCooldownEnded;
}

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
