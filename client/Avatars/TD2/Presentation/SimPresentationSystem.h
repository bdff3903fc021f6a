#pragma once

#include "client/Avatars/presentation-layer/Presentation.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class EntityViewUpdater;
class EventDispatcher;
class SimCallbackDispatcher;
}  // namespace tandemere::runner

namespace tandemere::sim {
struct EventPresentationStateUpdated;
struct PresentationFrameState;
struct PresentationState;
}  // namespace tandemere::sim

namespace tandemere::client {

/// Draws everyone in a player-controller map, below its own object: it turns the simulation's presentation states into
/// the presentation library's, and moves each avatar with its entity's view.
class SimPresentationSystem final : public Component {
 public:
  static void Describe(Fields<SimPresentationSystem>& fields);

  /// Starts a new presentation with nobody in it.
  void SetPresentation() { presentation_.emplace(tuvlet_skin_template_, Object()); }
  /// Removes all avatars. Nothing more is shown until there is a new presentation.
  void DisposePresentation() { presentation_.reset(); }
  void ResetPresentation();
  /// The same as `SetPresentation`; it loads nothing.
  void InitializeContentService() { SetPresentation(); }

  /// Brings the avatars in line with the verified frame. Does nothing while this device has no controller, or there is
  /// nobody to show.
  void Resync(const lockstep::SimGame& game, ResyncMode mode);
  /// False when that id is shown already, or there is no presentation.
  bool TuvletSpawn(int32_t instance_id, const sim::PresentationFrameState& frame, const sim::PresentationState& state,
                   double start_time);

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void FollowGame();
  void FollowStates();
  void OnStateUpdated(const sim::EventPresentationStateUpdated& event);
  void OnUpdateView(const lockstep::SimGame& game);
  void CMD_API_Resync(ResyncMode mode);

  TemplateRef tuvlet_skin_template_;
  runner::EntityViewUpdater* entity_view_updater_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  console::Console* console_ = nullptr;

  /// Reused by every resync.
  std::array<TuvletState, 64> states_;
  std::optional<Presentation> presentation_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
