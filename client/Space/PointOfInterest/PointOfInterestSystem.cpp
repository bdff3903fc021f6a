/*
 * Answers the host's request for the avatars' positions. A request comes in through the bridge,
 * `FindPositions` picks one of two ways to place the players, and the reply goes back under the
 * request's id. If the verified frame holds a player-controller reference, positions come from the
 * drawn entity views; otherwise they come from the simulated transforms, and then only while the
 * user is in a room. The view updater is looked up when a scene has loaded and dropped when its
 * unload begins, so the first way works only between those two callbacks.
 */
#include <optional>
#include <vector>

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Prelude.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimCallbacks.h"
#include "schemas/space_generated.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

using Positions = std::vector<FBTuvletPosition>;

FBTuvletPosition Place(const sim::RuntimePlayer& player, Vec3 position) {
  return {FBID(player.AccountID), {position.x, position.y, position.z}};
}

// Follows each entity's reference to its controller, and from there to the player data, to learn
// the account. An entity without a controller, player data or view is left out, so the list can be
// shorter than the number of references, or even empty, and the reply is still OK.
Positions ControlledEntityPositions(const sim::Frame& frame, const runner::EntityViewUpdater& views) {
  Positions positions;
  for (const auto& [entity, controller_ref] : frame.Filter<sim::PlayerControllerRef>()) {
    const auto* controller = frame.TryGet<sim::PlayerController>(controller_ref.Value);
    const sim::RuntimePlayer* player = controller ? frame.GetPlayerData(controller->Player) : nullptr;
    const runner::EntityView* view = views.GetView(entity);
    if (player && view) positions.push_back(Place(*player, view->Object().Position()));
  }
  return positions;
}

// Needs no views, as the player and the transform are on the same entity. An entity whose player
// has no data is skipped.
Positions CharacterPositions(const sim::Frame& frame) {
  Positions positions;
  for (const auto& [entity, info, transform] : frame.Filter<sim::PlayerInfo, lockstep::Transform3D>()) {
    const sim::RuntimePlayer* player = frame.GetPlayerData(info.Player);
    if (player) positions.push_back(Place(*player, runner::ToVec3(transform.Position)));
  }
  return positions;
}

}  // namespace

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
  // Holds all that `OnCreate` subscribes. Those handlers run on this component, so they must not
  // outlive it.
  Subscriptions subscriptions_;
};

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBTuvletPosition, wire::get_tuvlet_positions::TuvletPosition, TD_FIELD(AccountId, VT_ACCOUNT_ID),
                  TD_FIELD(Position, VT_POSITION));

TD_MESSAGE_FIELDS(FBGetTuvletPositionsResponse, wire::get_tuvlet_positions::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(Positions, VT_POSITIONS));

void PointOfInterestSystem::Describe(Fields<PointOfInterestSystem>& fields) {
  fields.Injected(&PointOfInterestSystem::realtime_);
  fields.Injected(&PointOfInterestSystem::bridge_);
  fields.Injected(&PointOfInterestSystem::callbacks_);
  fields.Injected(&PointOfInterestSystem::console_);
}

void PointOfInterestSystem::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &PointOfInterestSystem::HandleGetTuvletPositionsRequest);
  subscriptions_ += console_->Add("poi.get-tuvlet-positions", "Simulates request for tuvlet positions", this,
                                  &PointOfInterestSystem::TestGetTuvletPositionsCommand);
  // The updater belongs to a scene, so it can be looked for only once that has loaded. The handle
  // is cleared as the unload begins, so that no request reads views while they are being torn
  // down.
  subscriptions_ +=
      callbacks_->Subscribe<runner::SceneLoadDoneCallback>([this](const auto&) { FindEntityViewUpdater(); });
  subscriptions_ +=
      callbacks_->Subscribe<runner::SceneUnloadBeginCallback>([this](const auto&) { entity_view_updater_.Reset(); });
}

// Each request gets one reply, whatever was found. No positions at all become Error with an empty
// list, whereas a list that was found but is empty goes out as OK.
void PointOfInterestSystem::HandleGetTuvletPositionsRequest(const FBGetTuvletPositionsRequest&, const RequestId& id) {
  const std::optional<Positions> positions = FindPositions();
  const FBGetTuvletPositionsResponse response{positions ? ResultCode::OK : ResultCode::Error,
                                              positions.value_or(Positions())};
  bridge_->SendResponseToNative(response, id);
}

// Three cases give nothing: no verified frame, controller references without an updater, and no
// controller references while outside a room. The count picks the source: with 2 references in the
// frame the views are read, with 0 the transforms.
std::optional<Positions> PointOfInterestSystem::FindPositions() const {
  const sim::Frame* frame = _SimRunnerExtensions::TryGetVerifiedFrame(_SimRunnerExtensions::TryGetSimGame());
  if (!frame) return std::nullopt;
  if (frame->ComponentCount<sim::PlayerControllerRef>() > 0) {
    if (!entity_view_updater_) return std::nullopt;
    return ControlledEntityPositions(*frame, *entity_view_updater_);
  }
  if (!realtime_->IsInRoom()) return std::nullopt;
  return CharacterPositions(*frame);
}

void PointOfInterestSystem::FindEntityViewUpdater() {
  entity_view_updater_ = GetEngine().GetScenes().FindComponent<runner::EntityViewUpdater>();
}

// Feeds the request in as an incoming message, so it takes the same path through the bridge as one
// from the host.
void PointOfInterestSystem::TestGetTuvletPositionsCommand() {
  if (entity_view_updater_) {
    bridge_->SimulateIncomingMessage(FBGetTuvletPositionsRequest{});
  } else {
    TD_LOG_ERROR("No _entityViewUpdater is set. Did you enter Play Mode in Editor directly from a Sim Scene?");
  }
}

namespace {

/// Lets a scene name a place and the component that stands for it. The system reports only players, not these.
class PointOfInterestRegisterer final : public Component {
 public:
  static void Describe(Fields<PointOfInterestRegisterer>& fields) {
    fields.Authored("ID", &PointOfInterestRegisterer::ID);
    fields.Authored("POIHandler", &PointOfInterestRegisterer::POIHandler);
  }

  std::string ID;
  Handle<Component> POIHandler;
};

// The system is bound eagerly because it works by answering messages: it has to exist and
// subscribe even if no other component injects it.
class PointOfInterestInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<PointOfInterestSystem>().Eager(); }
};

}  // namespace

// The installer and the registerer are local to this source, so other code can get them into an
// engine only through this function.
void RegisterPointOfInterest(Engine& engine) { engine.Register<PointOfInterestInstaller, PointOfInterestRegisterer>(); }

}  // namespace tandemere::client
