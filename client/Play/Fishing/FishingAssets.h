#pragma once

#include <memory>
#include <string>

#include "client/Avatars/VFXManager/VFXManager.h"
#include "platform/engine/render/Sprite.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/assets/FishingData.h"

namespace tandemere::client {

/// How one kind of fish is shown.
class FishDataAsset final : public runner::ClientAssetOf<sim::FishData> {
 public:
  static void Describe(Fields<FishDataAsset>& fields) {
    fields.Inherit<runner::ClientAsset>();
    fields.Required("fishName", &FishDataAsset::FishName);
    fields.Required("fishSprite", &FishDataAsset::FishSprite);
    fields.Authored("fishVFXEvent", &FishDataAsset::FishVFXEvent);
  }

  std::string FishName;
  std::shared_ptr<Sprite> FishSprite;
  /// What hangs from the hook while it is pulled in; may be null.
  VFXEventRef FishVFXEvent;
};

/// The client's way to the fishing game's rules.
class FishingGameDataAsset final : public runner::ClientAssetOf<sim::FishingGameData> {};

}  // namespace tandemere::client
