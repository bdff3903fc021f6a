#pragma once

#include <memory>
#include <string>

#include "client/Avatars/VFXManager/VFXManager.h"
#include "platform/engine/render/Image.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimCallbacks.h"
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

/// Subscribes to those events of a kind whose `Player` is the one on this device.
template <class Event, class Listener>
core::Subscription SubscribeLocal(runner::EventDispatcher& events, Listener* listener,
                                  void (Listener::*method)(const Event&)) {
  return events.Subscribe<Event>([listener, method](const Event& event) {
    if (event.Game->PlayerIsLocal(event.Player)) (listener->*method)(event);
  });
}

}  // namespace tandemere::client
