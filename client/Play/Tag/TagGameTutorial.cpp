/*
 * Shows the tutorial one step at a time, with a single button that first moves on and finally
 * closes it. NextStep draws the step at current_step_ and then advances the index, so the button's
 * look and its next action both follow from the new value.
 */
#include "client/Play/Tag/TagGameTutorial.h"

#include "platform/engine/render/Sprite.h"

namespace tandemere::client {
namespace {

constexpr char NEXT_BUTTON_TEXT[] = "Next";
constexpr char DONE_BUTTON_TEXT[] = "Done";

}  // namespace

void TagGameTutorial::Describe(Fields<TagGameTutorial>& fields) {
  fields.Required("stepBullets", &TagGameTutorial::step_bullets_);
  fields.Required("message", &TagGameTutorial::message_);
  fields.Required("buttonText", &TagGameTutorial::button_text_);
  fields.Required("stepImage", &TagGameTutorial::step_image_);
  fields.Required("buttonColor", &TagGameTutorial::button_color_);
  fields.Required("stepImages", &TagGameTutorial::step_images_);
  fields.Required("nextColor", &TagGameTutorial::next_color_);
  fields.Required("doneColor", &TagGameTutorial::done_color_);
  fields.Required("stepActiveColor", &TagGameTutorial::step_active_color_);
  fields.Required("stepInactiveColor", &TagGameTutorial::step_inactive_color_);
}

void TagGameTutorial::ButtonAction() {
  if (current_step_ < kMaxSteps) {
    NextStep();
  } else {
    Object().SetActive(false);
  }
}

// Needs current_step_ below kMaxSteps, which ButtonAction checks and OnCreate gets from the
// initial 0. With two steps, the first call leaves the index at 1 and shows "Next", the second
// leaves it at 2 and shows "Done".
void TagGameTutorial::NextStep() {
  message_->SetText(MESSAGE_STEPS_TEXTS[current_step_]);
  step_image_->SetSprite(step_images_[current_step_]);
  for (const Handle<UiImage>& bullet : step_bullets_) bullet->SetColor(step_inactive_color_);
  step_bullets_[current_step_]->SetColor(step_active_color_);
  const bool is_last = ++current_step_ == kMaxSteps;
  button_color_->SetColor(is_last ? done_color_ : next_color_);
  button_text_->SetText(is_last ? DONE_BUTTON_TEXT : NEXT_BUTTON_TEXT);
}

}  // namespace tandemere::client
