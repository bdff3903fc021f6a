#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::client {

enum class RequestState : int32_t { Pending, Cancelled, Failed, Joined, Logout };

/// A join or a logout that the host has asked for, and how far the session has got with it. Its ids are absent in a
/// logout, and where the host sent them without text.
class SSMRequest {
 public:
  /// A join that fails more often than this in a row is given up.
  static constexpr int kMaxFailedCount = 1;

  SSMRequest(const FBJoinSpaceRequest& message, const RequestId& id);
  SSMRequest(const FBLogoutEvent& message, const RequestId& id);

  RequestState State() const { return state_; }
  /// Counts a failure, or forgets them after a success. Throws for a request that is no longer valid.
  void SetState(RequestState state);
  bool IsValid() const { return failed_count_ <= kMaxFailedCount; }

  FBID RequestID;
  client::SpawnParameters SpawnParameters;
  std::optional<std::string> SpaceInstanceID;
  std::optional<std::string> AccountID;
  std::optional<std::string> MapID;
  client::SpaceType SpaceType = client::SpaceType::Home;
  std::vector<FBSpaceInstanceParticipant> Participants;
  /// The club's name and logo.
  std::optional<std::string> DisplayName;
  std::optional<std::string> EmojiLogo;
  FBColor EmojiLogoBackgroundColor;
  bool IsResponseSent = false;
  bool IsUserCacheUpdated = false;

 private:
  RequestState state_ = RequestState::Pending;
  int failed_count_ = 0;
};

}  // namespace tandemere::client

namespace tandemere::lockstep {
class SimGame;
}

namespace tandemere::runner {
class EventDispatcher;
class SimCallbackDispatcher;
struct ChecksumErrorCallback;
struct ChecksumErrorFrameDumpCallback;
}  // namespace tandemere::runner

namespace tandemere::sim {
class RuntimeConfig;
}

namespace tandemere::client {

class AnalyticsSystem;
class IJoinAccount;
class IJoinClub;
class IJoinFlags;
class IJoinParticipants;
class IJoinSpawn;
class ILocalAccount;
class KestryBridgeSystem;
class RealtimeSessionManager;
class SimAppConfigRequestHandler;
struct MapDefinition;

/// Turns the host's joins and logouts into a connection, a room and a running simulation, and joins again by itself
/// after a lost room or a first failure. One routine does it all, one state a frame. See docs/session.md.
class SimSessionManager final : public Component, public IInitializable {
 public:
  /// Absent where the host sent an id without text.
  using SpaceId = std::optional<std::string>;

  enum class SceneState : int32_t { None, Loading, Unloading };

  static void Describe(Fields<SimSessionManager>& fields);
  void Initialize() override;

  // Of the request that is being served, which may not have been joined yet.
  SpaceId CurrentSpaceInstanceID() const;
  SpaceType CurrentSpaceType() const;
  std::optional<std::string> CurrentMapID() const;
  /// Throws when there is none.
  const SSMRequest& CurrentJoinRequest() const;

  /// Leaves the space as soon as the routine is idle. The session takes that for a lost room.
  void TEST_API_LeaveSpace() { Run(LeaveWhenIdle()); }

  /// The map of the latest join; null when that named an unknown one.
  const MapDefinition* CurrentMapDefinition = nullptr;
  /// Whether the game runs on this device alone.
  bool OfflineMode = false;

  /// For every join that the host asks for, before anything else is done about it.
  Signal<const SpaceId&> OnReceivedNewJoinSpaceRequest;
  /// The simulation runs and its map has loaded. Raised again after each rejoin.
  Signal<const SpaceId&> OnJoinedSpace;
  /// The map has unloaded. It names the space that is joined next, and none at a logout.
  Signal<const SpaceId&> OnLeftSpace;

 private:
  enum class State : int32_t {
    None,
    Cancelled,
    EntryPoint,
    Joining,
    Leaving,
    ProcessingRequests,
    Reconnecting,
    Logout,
    Shutdown
  };
  enum class JoinSpaceRequestResult : int32_t { Error, Join, Leave, Redundant };
  enum class JoinSpaceResult : int32_t { Cancelled, Error, Ok };
  /// Why an operation failed; nothing when it succeeded.
  using Failure = std::optional<std::string>;

  void OnDestroy() override;

  // What the host sends.
  void OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& message);
  void OnJoinSpaceRequestReceived(const FBJoinSpaceRequest& message, const RequestId& id);
  void OnLogoutEventReceived(const FBLogoutEvent& message, const RequestId& id);
  void TriggerNetSystemCancellationToken();

  // The state machine. Each step answers the next state.
  Task<> StateMachineRoutineAsync();
  Task<State> Step();
  State EntryPointStep() const;
  State ProcessingRequestsStep();
  Task<State> JoiningStep();
  Task<State> LeavingStep();
  State CancelledStep();
  Task<State> ReconnectingStep();
  State LogoutStep();
  Task<> LeaveWhenIdle();
  bool ShouldReconnect() const;

  // Requests.
  std::optional<SSMRequest> TryGetLastValidSSMRequest();
  JoinSpaceRequestResult ProcessJoinSpaceRequest(SSMRequest& request);
  bool IsRedundant(const SSMRequest& request) const;
  bool TryTakeAccount(const SSMRequest& request);
  SSMRequest& Current();
  void SetCurrentJoinRequest(SSMRequest request, RequestState state);
  void ResetCurrentJoinRequest() { current_join_request_.reset(); }
  void GiveUpUnfinishedJoin(const std::string& reason);

  // What the host is told.
  void SendResponse(SSMRequest& request, client::JoinSpaceResult result, const std::string& error = {});
  void SendError(client::JoinSpaceResult result, const std::string& error);
  void SendAndUpdateConnectionStateIfDirty(const SpaceId& space, ConnectionState state);

  // Joining and leaving.
  Task<JoinSpaceResult> JoinSpaceAsync();
  Task<Failure> JoinOrCreateGameAsync(sim::RuntimeConfig& config, SpawnParameters spawn_parameters);
  Task<Failure> LeaveSpaceAsync();
  Task<> AnnounceLeaveAsync();
  Task<> DestroyPlayerController(lockstep::SimGame& game);
  Task<Failure> ShutdownSimAsync();

  // The map's scene.
  void SubscribeToSceneCallbacks();
  Task<> OnSceneOperationBegin(SceneState next);
  void OnSceneLoadDone();
  Task<> OnSceneUnloadDone();
  Task<bool> WaitUntilIsSceneStateNone(double timeout);
  bool IsSceneStateNone() const { return scene_state_ == SceneState::None; }
  void ExpectSceneState(SceneState expected) const;

  // In SimSessionManager.Desync.cpp.
  void OnSimulationDesync(const runner::ChecksumErrorCallback& callback);
  void OnSimulationDesyncFrameDump(const runner::ChecksumErrorFrameDumpCallback& callback);
  Task<> LogFrameDumpAfterTimeout(std::string space, std::string account, int frame_number);

  AnalyticsSystem* analytics_ = nullptr;
  RealtimeSessionManager* net_system_ = nullptr;
  std::vector<MapDefinition*> maps_;
  KestryBridgeSystem* bridge_ = nullptr;
  ILocalAccount* local_account_ = nullptr;
  IJoinParticipants* participants_ = nullptr;
  IJoinSpawn* spawn_ = nullptr;
  SimAppConfigRequestHandler* sim_app_config_request_handler_ = nullptr;
  IJoinFlags* flags_ = nullptr;
  IJoinClub* club_ = nullptr;
  /// Absent where the player-controller client isn't installed.
  IJoinAccount* client_account_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;

  std::map<std::string, MapDefinition*> maps_by_id_;
  std::deque<SSMRequest> join_space_request_queue_;
  std::optional<SSMRequest> current_join_request_;
  State state_ = State::None;
  SceneState scene_state_ = SceneState::None;
  FBConnectionStatusChanged last_connection_update_;
  /// Ends the room step of the join in progress.
  CancellationSource net_system_cancellation_;
  Subscriptions subscriptions_;
  TaskScope state_machine_;
  TaskScope frame_dump_;
};

TD_ENUM_NAMES(SimSessionManager::SceneState, None, Loading, Unloading)

}  // namespace tandemere::client
