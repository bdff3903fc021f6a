/*
 * Copies the club's details from ClubCache onto the texts and posters of the scene. It draws
 * everything once at the start and again on each SpaceUpdatedAction, always from the cache's
 * current state, so it needs no record of what changed.
 */
#include "client/Space/ClubCache/ClubCustomizationController.h"

#include "client/Shell/Utility/RTLEmojiText.h"
#include "client/Space/ClubCache/ClubCache.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::client {

void ClubCustomizationController::Describe(Fields<ClubCustomizationController>& fields) {
  fields.Required("clubBoardText", &ClubCustomizationController::club_board_text_);
  fields.Required("entranceMatText", &ClubCustomizationController::entrance_mat_text_);
  fields.Authored("posterTexts", &ClubCustomizationController::poster_texts_);
  fields.Authored("posterMeshRenderers", &ClubCustomizationController::poster_mesh_renderers_);
  fields.Injected(&ClubCustomizationController::club_cache_);
}

void ClubCustomizationController::OnStart() {
  space_updates_ = club_cache_->SpaceUpdatedAction.Subscribe(this, &ClubCustomizationController::UpdateContent);
  // An update may have reached the cache before this component subscribed, so the current state is
  // drawn right away.
  UpdateContent();
}

void ClubCustomizationController::UpdateContent() {
  // A missing name or logo becomes empty text, which replaces whatever the text objects showed
  // before.
  UpdateDisplayName(club_cache_->DisplayName().value_or(""));
  UpdateEmojiLogo(club_cache_->EmojiLogo().value_or(""));
  UpdateEmojiBackgroundColor(club_cache_->EmojiBackgroundColor());
}

void ClubCustomizationController::UpdateDisplayName(const std::string& name) {
  club_board_text_->SetText(name);
  entrance_mat_text_->SetText(name);
}

void ClubCustomizationController::UpdateEmojiLogo(const std::string& logo) {
  for (const Handle<RTLEmojiTextUI>& text : poster_texts_) text->SetText(logo);
}

void ClubCustomizationController::UpdateEmojiBackgroundColor(const Color& color) {
  for (const Handle<MeshRenderer>& poster : poster_mesh_renderers_) {
    // Starts from the renderer's present block, so that setting the colour keeps its other
    // overrides. A fresh block would drop them.
    PropertyBlock block = poster->GetPropertyBlock();
    block.SetColor("_Color", color);
    poster->SetPropertyBlock(block);
  }
}

}  // namespace tandemere::client
