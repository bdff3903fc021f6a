/*
 * Keeps the open club's name, logo and logo background colour, and shows them on the signs of the
 * club's map. A join writes the cache through its setters, while a host message goes through
 * HandleUpdateSpaceRequest, which uses the same setters and then raises SpaceUpdatedAction. The
 * controller answers that signal by reading everything back from the cache, so the signal carries
 * no data. It also reads the cache once on start, because the setters alone announce nothing.
 */
#include "client/Avatars/ClubCache/ClubCache.h"

#include "client/Avatars/ClubCache/FlatBuffers/SpaceMetadataMessages.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

TD_MESSAGE_FIELDS(FBUpdateSpace, v1::space::update_space_metadata::Request, TD_FIELD(DisplayName, VT_DISPLAY_NAME),
                  TD_FIELD(EmojiLogo, VT_EMOJI_LOGO),
                  TD_FIELD(EmojiLogoBackgroundColor, VT_EMOJI_LOGO_BACKGROUND_COLOR));

void ClubCustomizationController::Describe(Fields<ClubCustomizationController>& fields) {
  fields.Required("clubBoardText", &ClubCustomizationController::club_board_text_);
  fields.Required("entranceMatText", &ClubCustomizationController::entrance_mat_text_);
  fields.Authored("posterTexts", &ClubCustomizationController::poster_texts_);
  fields.Authored("posterMeshRenderers", &ClubCustomizationController::poster_mesh_renderers_);
  fields.Injected(&ClubCustomizationController::club_cache_);
}

void ClubCustomizationController::OnStart() {
  // The subscription is held in a member so that OnDestroy can end it; the signal belongs to the
  // cache, not to this controller.
  space_updates_ = club_cache_->SpaceUpdatedAction.Subscribe(this, &ClubCustomizationController::UpdateContent);
  // The cache may have been filled before this controller existed, and no signal will come for
  // that, so the signs are filled here at once.
  UpdateContent();
}

void ClubCustomizationController::UpdateContent() {
  // A missing name or logo becomes empty text, which wipes what the signs showed before.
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
    // The block is read, changed and written back, so other properties set on the poster are kept.
    // The change is made on a local block and needs the call that sets it.
    PropertyBlock block = poster->GetPropertyBlock();
    block.SetColor("_Color", color);
    poster->SetPropertyBlock(block);
  }
}

void ClubCache::Describe(Fields<ClubCache>& fields) {
  fields.Injected(&ClubCache::bridge_);
  fields.Injected(&ClubCache::console_);
}

void ClubCache::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &ClubCache::HandleUpdateSpaceRequest);
  subscriptions_ += console_->Add("clubs.update-space displayName emojiLogo", "Update club with new info", this,
                                  &ClubCache::TestUpdateClub);
}

void ClubCache::UpdateEmojiBackgroundColor(const std::optional<FBColor>& color) {
  if (color) emoji_background_color_ = {color->R, color->G, color->B, color->A};
}

void ClubCache::HandleUpdateSpaceRequest(const FBUpdateSpace& request, const RequestId&) {
  // The three parts are stored before the signal is raised, so a listener reads one consistent
  // look. A request without a name or logo clears the cached one.
  UpdateDisplayName(request.DisplayName);
  UpdateEmojiLogo(request.EmojiLogo);
  UpdateEmojiBackgroundColor(request.EmojiLogoBackgroundColor);
  SpaceUpdatedAction.Raise();
}

void ClubCache::TestUpdateClub(std::string display_name, std::string emoji_logo) {
  // Each channel is random, so repeated runs can be told apart on the posters; the alpha is fixed
  // at 1.
  const FBColor background{RandomValue(), RandomValue(), RandomValue(), 1};
  // Sent through the bridge rather than set directly, so the command exercises the same handler
  // and signal as a host message.
  bridge_->SimulateIncomingMessage(FBUpdateSpace{std::move(display_name), std::move(emoji_logo), background});
}

namespace {

class ClubCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<ClubCache>().As<IJoinClub>().Eager(); }
};

}  // namespace

void RegisterClubCache(Engine& engine) { engine.Register<ClubCacheInstaller, ClubCustomizationController>(); }

}  // namespace tandemere::client
