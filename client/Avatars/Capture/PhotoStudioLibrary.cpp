/*
 * Ties the photo studio's assets and its button component to the field names under which their
 * data is authored. A library refers to its emotes, poses and backdrop colours as separate assets,
 * and to a template whose top object carries the button. Once a library is loaded, it is refused
 * if there would be nothing to choose on one of the pages.
 */
#include "client/Avatars/Capture/PhotoStudioLibrary.h"

#include "client/Avatars/Actions/ActionStateAsset.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::client {

// Emotes and poses add no fields of their own and inherit this description.
void PhotoStudioAction::Describe(Fields<PhotoStudioAction>& fields) {
  fields.Required("Sprite", &PhotoStudioAction::Sprite);
  fields.Authored("ActionStateAnimationAsset", &PhotoStudioAction::ActionStateAnimationAsset);
}

void PhotoStudioBackgroundColor::Describe(Fields<PhotoStudioBackgroundColor>& fields) {
  fields.Authored("Color", &PhotoStudioBackgroundColor::Color);
}

void PhotoStudioLibrary::Describe(Fields<PhotoStudioLibrary>& fields) {
  fields.Required("kestryLogo", &PhotoStudioLibrary::KestryLogo);
  fields.Required("elementButtonTemplate", &PhotoStudioLibrary::ElementButtonTemplate);
  fields.Required("emotes", &PhotoStudioLibrary::EmotesArray);
  fields.Required("poses", &PhotoStudioLibrary::PosesArray);
  fields.Required("backgroundColors", &PhotoStudioLibrary::BackgroundColorsArray);
}

void PhotoStudioLibrary::OnLoaded(const Node& json) {
  // One empty list is enough to fail, so code that falls back to entry 0 finds one in each list.
  if (EmotesArray.empty() || PosesArray.empty() || BackgroundColorsArray.empty()) {
    json.Fail("the studio needs at least one emote, one pose and one background colour");
  }
}

void PhotoStudioElementButton::Describe(Fields<PhotoStudioElementButton>& fields) {
  fields.Required("toggle", &PhotoStudioElementButton::Toggle);
  fields.Required("icon", &PhotoStudioElementButton::Icon);
  fields.Required("background", &PhotoStudioElementButton::Background);
}

}  // namespace tandemere::client
