/*
 * Declares a tutorial whose length follows from its list of messages. Creation shows the first
 * step, and the scene's button reaches ButtonAction by its listed name.
 */
#pragma once

#include <array>
#include <memory>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/engine/ui/UiText.h"

namespace tandemere::client {

/// Pages through the rules of tag, and then switches its object off.
class TagGameTutorial final : public Component, public EventTarget {
 public:
  static void Describe(Fields<TagGameTutorial>& fields);

  void ButtonAction();

 private:
  // Both literals decay to const char*, so their different lengths don't matter and the array's
  // size is deduced as 2. That size also fixes the number of bullets and images, so another
  // message needs one more of each in the authored data.
  static constexpr std::array MESSAGE_STEPS_TEXTS{"Run from the player\nwith the hot potato!",
                                                  "Don’t be the potato\nwhen the time runs out!"};
  static constexpr size_t kMaxSteps = MESSAGE_STEPS_TEXTS.size();

  void OnCreate() override { NextStep(); }
  void ListMethods(Methods& methods) override { methods.Add("ButtonAction", this, &TagGameTutorial::ButtonAction); }
  void NextStep();

  std::array<Handle<UiImage>, kMaxSteps> step_bullets_;
  Handle<UiText> message_;
  Handle<UiText> button_text_;
  Handle<UiImage> step_image_;
  Handle<UiImage> button_color_;
  std::array<std::shared_ptr<Sprite>, kMaxSteps> step_images_;
  Color next_color_;
  Color done_color_;
  Color step_active_color_;
  Color step_inactive_color_;
  /// The step that the button shows next.
  size_t current_step_ = 0;
};

}  // namespace tandemere::client
