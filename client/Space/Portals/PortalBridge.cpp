/*
 * Takes the local user through a portal. Each enabled PortalBridge listens to the simulation's
 * portal events and drops those of other portals. An activation becomes a join request to the
 * host, and analytics hear of it once the host has answered; leaving the portal early is reported
 * at once, with no request. Both paths derive the session id from the event's seed through a fixed
 * number generator, so devices agree on it without exchanging it.
 */
#include "client/Space/Portals/PortalBridge.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/HostServices.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"
#include "platform/engine/scene/Engine.h"
#include "platform/runner/SimCallbacks.h"
#include "schemas/space_generated.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

/// Knuth's subtractive generator. Its sequence is fixed, down to the wrapping that the largest seeds cause.
class SubtractiveGenerator {
 public:
  explicit SubtractiveGenerator(int32_t seed) {
    // The magnitude of INT32_MIN does not fit an int32_t, so that seed counts as 2147483647.
    // Dropping the sign also means that 1 and -1 give the same sequence.
    int32_t previous = kSeed - (seed == std::numeric_limits<int32_t>::min() ? kModulus : std::abs(seed));
    int32_t current = 1;
    state_[kLength] = previous;
    for (size_t i = 1; i < kLength; ++i) {
      // 21 and 55 share no factor, so i from 1 to 54 fills each of the slots 1 to 54 once: 21, 42,
      // 8, 29 and so on. Slot 55 already holds the value made from the seed.
      const size_t slot = kLag * i % kLength;
      state_[slot] = current;
      current = Difference(previous, current);
      previous = state_[slot];
    }
    for (int round = 0; round < 4; ++round) {
      // Works in place, so the order matters: i = 1 subtracts slot 32, not yet changed in this
      // round, while i = 25 subtracts slot 1, which already is.
      for (size_t i = 1; i <= kLength; ++i) state_[i] = Difference(state_[i], state_[1 + (i + 30) % kLength]);
    }
  }

  int32_t Next() {
    // Both positions run from 1 to 55 and then return to 1, staying 21 apart around the ring. The
    // first draw subtracts slot 22 from slot 1.
    next_ = next_ % kLength + 1;
    lagging_ = lagging_ % kLength + 1;
    const int32_t difference = Difference(state_[next_], state_[lagging_]);
    // The result is stored as well as returned, so it feeds later draws; the adjustment at
    // kModulus therefore shapes the sequence too.
    return state_[next_] = difference == kModulus ? kModulus - 1 : difference;
  }

 private:
  static constexpr int32_t kModulus = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kSeed = 161803398;
  static constexpr size_t kLength = 55;
  static constexpr size_t kLag = 21;

  static int32_t Difference(int32_t a, int32_t b) {
    // Subtracting as unsigned makes overflow wrap, where signed overflow would be undefined. A
    // negative result is then raised by kModulus: 3 - 5 gives -2 and so 2147483645.
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return wrapped < 0 ? wrapped + kModulus : wrapped;
  }

  /// Counted from 1.
  std::array<int32_t, kLength + 1> state_{};
  size_t next_ = 0;
  size_t lagging_ = kLag;
};

}  // namespace

// The host's messages that this feature handles, each field listed once.
namespace wire = v1::space;

TD_MESSAGE_FIELDS(FBRequestJoinPortalRequest, wire::request_join_portal::Request, TD_FIELD(SessionId, VT_SESSION_ID),
                  TD_FIELD(DestinationId, VT_DESTINATION_SPACE_ID), TD_FIELD(NumAccounts, VT_NUMACCOUNTS));

core::Guid GenerateSeededGUID(int32_t seed) {
  // The text's first three groups are little-endian.
  constexpr std::array<size_t, 16> kPlaces{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  SubtractiveGenerator generator(seed);
  core::Guid guid;
  // Keeps the low 8 bits of each draw. Seed 0 draws 1a, 0c, 46, 6f first, which land in places 3,
  // 2, 1, 0 and read "6f460c1a" in the text.
  for (const size_t place : kPlaces) guid.Bytes[place] = static_cast<uint8_t>(generator.Next());
  return guid;
}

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
  // The dispatcher's events are not limited to one portal, so without this check each enabled
  // bridge would send its own request.
  if (event.Entity != Entity()) return;
  Run(SendJoinPortalRequest(GenerateSeededGUID(event.SessionSeed).ToString(), event.MembersCount));
}

void PortalBridge::HandlePlayerLeftPortal(const sim::EventPlayerLeftPortal& event) {
  if (event.PortalEntity != Entity()) return;
  // Uses the same derivation as the join request, so an attempt that was broken off can be matched
  // with a later one under the same seed.
  AnalyticEventUsedPortal(false, event.MembersCount, GenerateSeededGUID(event.SessionSeed).ToString());
}

// The id is taken by value because the coroutine is suspended while it waits and outlives the
// caller's temporary string.
Task<> PortalBridge::SendJoinPortalRequest(std::string session_id, int32_t num_accounts) {
  const FBRequestJoinPortalRequest request{session_id, destination_id_, num_accounts};
  // The token ties the wait to this component: if the view is destroyed before the answer comes,
  // the report below is not sent.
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
