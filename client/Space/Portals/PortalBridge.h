#pragma once

#include <cstdint>
#include <string>

#include "client/Session/SimBehaviours.h"
#include "platform/core/Guid.h"

namespace tandemere::client {

/// The same id for the same seed on every device, whichever version of the client it runs.
core::Guid GenerateSeededGUID(int32_t seed);

}  // namespace tandemere::client

namespace tandemere::runner {
class EventDispatcher;
}

namespace tandemere::sim {
struct EventPlayerLeftPortal;
struct EventPortalActivated;
}  // namespace tandemere::sim

namespace tandemere::client {

class AnalyticsSystem;
class KestryBridgeSystem;
class SimSessionManager;

/// On a portal's view. When the portal fires with the local user inside, it asks the host to take them to its
/// destination, under a session id that all the travellers' devices derive alike. It reports every use, also a
/// broken-off one.
class PortalBridge final : public EntityViewBehaviour {
 public:
  static void Describe(Fields<PortalBridge>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { subscriptions_.Reset(); }

  void HandlePortalActivated(const sim::EventPortalActivated& event);
  void HandlePlayerLeftPortal(const sim::EventPlayerLeftPortal& event);
  Task<> SendJoinPortalRequest(std::string session_id, int32_t num_accounts);
  void AnalyticEventUsedPortal(bool completed, int32_t num_users, const std::string& session_id) const;

  /// The id of the space instance that it leads to.
  std::string destination_id_;
  SimSessionManager* session_ = nullptr;
  AnalyticsSystem* analytics_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
