#pragma once

#include <optional>
#include <vector>

#include "client/Prelude.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::runner {
class EntityViewUpdater;
class SimCallbackDispatcher;
}  // namespace tandemere::runner

namespace tandemere::client {

class KestryBridgeSystem;
class RealtimeSessionManager;

/// Tells the host where every player's avatar stands: in a player-controller map where it was last drawn, and in the
/// others where the verified frame has it.
class PointOfInterestSystem final : public Component {
 public:
  static void Describe(Fields<PointOfInterestSystem>& fields);

 private:
  void OnCreate() override;

  void HandleGetTuvletPositionsRequest(const FBGetTuvletPositionsRequest& request, const RequestId& id);
  /// Nothing when there is no space to look at.
  std::optional<std::vector<FBTuvletPosition>> FindPositions() const;
  void FindEntityViewUpdater();
  void TestGetTuvletPositionsCommand();

  RealtimeSessionManager* realtime_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  console::Console* console_ = nullptr;
  /// The open map's.
  Handle<runner::EntityViewUpdater> entity_view_updater_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
