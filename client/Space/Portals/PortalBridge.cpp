#include "client/Space/Portals/PortalBridge.h"

#include "client/KestryBridge/AnalyticsSystem.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"
#include "client/Space/Portals/SeededGuid.h"
#include "platform/engine/scene/Engine.h"
#include "platform/runner/Dispatchers.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

constexpr char kEventNamePortalUsed[] = "portalUsed";
constexpr char kPropertyNameSpaceType[] = "spaceType";
constexpr char kPropertyNameMapId[] = "mapID";
constexpr char kPropertyNameDestinationId[] = "associatedSpaceID";
constexpr char kPropertyNameCompletedTeleportation[] = "completedTeleportation";
constexpr char kPropertyNameNumUsers[] = "numUsersInPortal";
constexpr char kPropertyNameSessionId[] = "portalSessionId";

}  // namespace

void PortalBridge::Describe(Fields<PortalBridge>& fields) {
  fields.Inherit<EntityViewBehaviour>();
  fields.Required("destinationID", &PortalBridge::destination_id_);
  fields.Injected(&PortalBridge::session_);
  fields.Injected(&PortalBridge::analytics_);
  fields.Injected(&PortalBridge::bridge_);
  fields.Injected(&PortalBridge::events_);
}

void PortalBridge::OnEnable() {
  subscriptions_ += events_->Subscribe(this, &PortalBridge::HandlePortalActivated);
  subscriptions_ += events_->Subscribe(this, &PortalBridge::HandlePlayerLeftPortal);
}

void PortalBridge::HandlePortalActivated(const sim::EventPortalActivated& event) {
  if (event.Entity != Entity()) return;
  Run(SendJoinPortalRequest(GenerateSeededGUID(event.SessionSeed).ToString(), event.MembersCount));
}

void PortalBridge::HandlePlayerLeftPortal(const sim::EventPlayerLeftPortal& event) {
  if (event.PortalEntity != Entity()) return;
  AnalyticEventUsedPortal(false, event.MembersCount, GenerateSeededGUID(event.SessionSeed).ToString());
}

Task<> PortalBridge::SendJoinPortalRequest(std::string session_id, int32_t num_accounts) {
  const FBRequestJoinPortalRequest request{session_id, destination_id_, num_accounts};
  co_await bridge_->SendRequestToNativeAsync(request, DestructionToken());
  // The user went through with it, whatever the host's result.
  AnalyticEventUsedPortal(true, num_accounts, session_id);
}

void PortalBridge::AnalyticEventUsedPortal(bool completed, int32_t num_users, const std::string& session_id) const {
  analytics_->Send(kEventNamePortalUsed, {{kPropertyNameSpaceType, Format("{0}", session_->CurrentSpaceType())},
                                          {kPropertyNameMapId, session_->CurrentMapID()},
                                          {kPropertyNameDestinationId, destination_id_},
                                          {kPropertyNameCompletedTeleportation, completed},
                                          {kPropertyNameNumUsers, num_users},
                                          {kPropertyNameSessionId, session_id}});
}

void RegisterPortals(Engine& engine) { engine.Register<PortalBridge>(); }

}  // namespace tandemere::client
