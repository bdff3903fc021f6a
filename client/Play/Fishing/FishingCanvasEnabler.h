#pragma once

#include "client/Prelude.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::runner {
class EventDispatcher;
}
namespace tandemere::sim {
struct EventFishingRodStateChanged;
}

namespace tandemere::client {

/// Shows the fishing screen while the local player's rod is drawn.
class FishingCanvasEnabler final : public Component {
 public:
  static void Describe(Fields<FishingCanvasEnabler>& fields);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { rod_changed_.Reset(); }

  void OnFishingRodStateChanged(const sim::EventFishingRodStateChanged& event);
  /// For a rod that was drawn before the screen existed.
  Task<> AdoptRodState();

  /// By default the one on its own object.
  Handle<Canvas> canvas_;
  runner::EventDispatcher* events_ = nullptr;
  Subscription rod_changed_;
};

}  // namespace tandemere::client
