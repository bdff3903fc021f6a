/*
 * Keeps the club's latest name, logo and logo background as the host sends them, and announces
 * each update to whoever shows them. Requests arrive through the bridge; a console command feeds
 * made-up ones in at the same place.
 */
#include "client/Space/ClubCache/ClubCache.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Space/ClubCache/ClubCustomizationController.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void ClubCache::Describe(Fields<ClubCache>& fields) {
  fields.Injected(&ClubCache::bridge_);
  fields.Injected(&ClubCache::console_);
}

void ClubCache::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &ClubCache::HandleUpdateSpaceRequest);
  subscriptions_ += console_->Add("clubs.update-space displayName emojiLogo", "Update club with new info", this,
                                  &ClubCache::TestUpdateClub);
}

// A request without a colour keeps the previous one.
void ClubCache::UpdateEmojiBackgroundColor(const std::optional<FBColor>& color) {
  if (color) emoji_background_color_ = {color->R, color->G, color->B, color->A};
}

void ClubCache::HandleUpdateSpaceRequest(const FBUpdateSpace& request, const RequestId&) {
  UpdateDisplayName(request.DisplayName);
  UpdateEmojiLogo(request.EmojiLogo);
  UpdateEmojiBackgroundColor(request.EmojiLogoBackgroundColor);
  // Raised last, because listeners read the values back from the cache and would otherwise see a
  // mix of old and new.
  SpaceUpdatedAction.Raise();
}

// Goes through the bridge instead of setting the fields, so the command also exercises
// HandleUpdateSpaceRequest. The background is random but opaque.
void ClubCache::TestUpdateClub(std::string display_name, std::string emoji_logo) {
  const FBColor background{RandomValue(), RandomValue(), RandomValue(), 1};
  bridge_->SimulateIncomingMessage(FBUpdateSpace{std::move(display_name), std::move(emoji_logo), background});
}

namespace {

class ClubCacheInstaller final : public Installer {
  // Eager, so the cache is listening for updates before anything asks for it.
  void InstallBindings(Container& container) override { container.Bind<ClubCache>().Eager(); }
};

}  // namespace

void RegisterClubCache(Engine& engine) { engine.Register<ClubCacheInstaller, ClubCustomizationController>(); }

}  // namespace tandemere::client
