/*
 * Serves the host's join and logout requests one at a time, as a coroutine state machine that
 * takes one step per turn. Message handlers only queue a request and cancel a connect under way;
 * the steps then take the newest request, leave the old space, connect, enter the room, start the
 * game and answer the host. The steps share the current request, the queue and the connection
 * state last reported, which together also decide whether to reconnect. Scene callbacks maintain a
 * separate scene state that starting and shutting down wait for. Initialize must run first, and
 * the machine starts with the first app config.
 */
#include "client/Session/SimSessionManager.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/JoinRecipients.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/Memory/MemoryCommands.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "platform/core/Log.h"
#include "platform/engine/math/Math.h"
#include "platform/realtime/client/RealtimeClient.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::client {
namespace {

using runner::SimRunner;
using HostResult = client::JoinSpaceResult;

// This limit is handed to the runner itself, while the wait for it in JoinOrCreateGameAsync lasts
// up to 15 seconds, so the runner's own limit can run out first.
constexpr std::chrono::seconds kStartGameTimeout(10);
// In seconds of frame time.
constexpr int kSimRunnerStartTimeout = 15;
constexpr int kSimRunnerShutdownTimeout = 15;
constexpr int kSceneLoadTimeout = 15;
constexpr int kSceneUnloadTimeout = 15;
constexpr int kControllerDestroyedTimeout = 3;

/// Logs and throws unless an invariant holds.
void Expect(bool holds, const std::string& message) {
  if (holds) return;
  TD_LOG_ERROR("{0}", message);
  throw InvalidOperationError(message);
}

// Throws on a mismatch. Inside a step the exception ends up in StateMachineRoutineAsync, which
// gives up an unfinished join.
void ExpectSimRunnerCount(int expected) {
  const int count = SimRunner::ActiveRunnerCount();
  Expect(count == expected, Format("Expected {0} {1} but got {2}", expected, "ActiveRunners", count));
}

void LogFailedStep(const CallSite& caller, std::string_view step, std::string_view result, const std::string& message) {
  TD_LOG_FROM(caller, LogType::Error, "Returning {0} by {1} {2}: {3}", "Error", step, result, message);
}

/// The error text of an answer to the host.
std::string ErrorText(HostResult result, const std::string& reason) { return Format("{0} {1}", result, reason); }

// The scene's map is matched to a definition by its asset. A map that no definition names counts
// as one without player controllers, and so gets the plain leave command.
bool UsesPlayerControllers(const runner::MapData& map_data, const std::vector<MapDefinition*>& maps) {
  const auto map = std::ranges::find(maps, map_data.Asset, [](MapDefinition* it) { return it->RuntimeConfig.Map; });
  return map != maps.end() && (*map)->RuntimeConfig.GameMode == sim::GameMode::TD2;
}

}  // namespace

void SimSessionManager::Describe(Fields<SimSessionManager>& fields) {
  fields.Injected(&SimSessionManager::analytics_);
  fields.Injected(&SimSessionManager::net_system_);
  fields.Injected(&SimSessionManager::maps_);
  fields.Injected(&SimSessionManager::bridge_);
  fields.Injected(&SimSessionManager::local_account_);
  fields.Injected(&SimSessionManager::participants_);
  fields.Injected(&SimSessionManager::spawn_);
  fields.Injected(&SimSessionManager::sim_app_config_request_handler_);
  fields.Injected(&SimSessionManager::flags_);
  fields.Injected(&SimSessionManager::club_);
  // May stay null, which is why TryTakeAccount tests it before use.
  fields.InjectedIfBound(&SimSessionManager::client_account_);
  fields.Injected(&SimSessionManager::callbacks_);
  fields.Injected(&SimSessionManager::events_);
}

void SimSessionManager::Initialize() {
  // emplace keeps the entry that is there, so of two definitions with the same UUID the first one
  // wins.
  for (MapDefinition* map : maps_) maps_by_id_.emplace(map->UUID, map);
  subscriptions_ += bridge_->SubscribeToTask(this, &SimSessionManager::OnJoinSpaceRequestReceived);
  subscriptions_ += sim_app_config_request_handler_->OnSetSimAppConfigRequest.Subscribe(
      this, &SimSessionManager::OnSetSimAppConfigRequestReceived);
  subscriptions_ += bridge_->SubscribeToTask(this, &SimSessionManager::OnLogoutEventReceived);
  SubscribeToSceneCallbacks();
  subscriptions_ += callbacks_->Subscribe(this, &SimSessionManager::OnSimulationDesync);
  subscriptions_ += callbacks_->Subscribe(this, &SimSessionManager::OnSimulationDesyncFrameDump);
}

// The subscriptions go first, so that the shutdown of the runners at the end no longer reaches the
// handlers here. The routine is stopped before that too, or a suspended step could take the
// vanishing runner for an event of its own.
void SimSessionManager::OnDestroy() {
  subscriptions_.Reset();
  frame_dump_.StopAll();
  state_machine_.StopAll();
  state_ = State::Shutdown;
  SimRunner::ShutdownAll();
}

SimSessionManager::SpaceId SimSessionManager::CurrentSpaceInstanceID() const {
  return current_join_request_ ? current_join_request_->SpaceInstanceID : std::nullopt;
}

// Home is also the answer when there is no current request, whereas CurrentJoinRequest throws in
// that case.
SpaceType SimSessionManager::CurrentSpaceType() const {
  return current_join_request_ ? current_join_request_->SpaceType : SpaceType::Home;
}

std::optional<std::string> SimSessionManager::CurrentMapID() const {
  return current_join_request_ ? current_join_request_->MapID : std::nullopt;
}

const SSMRequest& SimSessionManager::CurrentJoinRequest() const {
  Expect(current_join_request_.has_value(), "currentJoinRequest is null");
  return *current_join_request_;
}

// ---- What the host sends ----

void SimSessionManager::OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& message) {
  net_system_->SetSimApp({.AppID = message.SimAppId.value_or(""), .RequiresCustomAuth = message.RequiresCustomAuth});
  // The first config starts the routine and later ones only replace the app. Joins that arrive
  // earlier wait in the queue until then.
  if (state_machine_.Empty()) state_machine_.Start(StateMachineRoutineAsync());
}

// Every join is queued, even one for a space that is queued already: of the queued requests the newest is served and
// the others are answered Canceled, so that each gets one answer and the host's last wish wins.
void SimSessionManager::OnJoinSpaceRequestReceived(const FBJoinSpaceRequest& message, const RequestId& id) {
  OnReceivedNewJoinSpaceRequest.Raise(message.InstanceId.Value);
  // Cancelling and queueing belong together: a cancelled join leads to CancelledStep, which throws
  // if it finds the queue empty.
  TriggerNetSystemCancellationToken();
  join_space_request_queue_.emplace_back(message, id);
}

void SimSessionManager::OnLogoutEventReceived(const FBLogoutEvent& message, const RequestId& id) {
  // A repeat of the logout under way changes nothing, but one after a newer join must overtake that join.
  if (state_ == State::Logout && join_space_request_queue_.empty()) return;
  TriggerNetSystemCancellationToken();
  join_space_request_queue_.emplace_back(message, id);
}

// A fresh source is put in place before the old one is cancelled, so a wait on the old token ends
// while the next join gets a token that isn't cancelled yet. In the other states nothing is
// cancelled; JoinSpaceAsync looks at the queue itself for a request that came before it began.
void SimSessionManager::TriggerNetSystemCancellationToken() {
  if (state_ == State::Joining || state_ == State::Reconnecting) std::exchange(net_system_cancellation_, {}).Cancel();
}

// ---- The state machine ----

Task<> SimSessionManager::StateMachineRoutineAsync() {
  while (state_ != State::Shutdown) {
    // One frame passes before each step, so that a state which returns itself, as EntryPoint does
    // while idle, polls once a frame instead of spinning.
    co_await NextFrame();
    try {
      // state_ goes on naming the step while that is suspended. TriggerNetSystemCancellationToken
      // depends on this to know that a join is under way.
      const State next = co_await Step();
      state_ = next;
    } catch (const std::exception& error) {
      TD_LOG_EXCEPTION(error);
      // A logout whose leaving throws still goes on to Logout. From EntryPoint nothing would lead
      // there, since ShouldReconnect ignores a request in the Logout state, and the disconnect
      // would not be made.
      const bool logging_out =
          state_ == State::Leaving && current_join_request_ && current_join_request_->State() == RequestState::Logout;
      state_ = logging_out ? State::Logout : State::EntryPoint;
      Guarded([&] { GiveUpUnfinishedJoin(error.what()); });
    }
  }
}

Task<SimSessionManager::State> SimSessionManager::Step() {
  switch (state_) {
    case State::None: co_return State::EntryPoint;
    case State::EntryPoint: co_return EntryPointStep();
    case State::ProcessingRequests: co_return ProcessingRequestsStep();
    case State::Joining: co_return co_await JoiningStep();
    case State::Leaving: co_return co_await LeavingStep();
    case State::Cancelled: co_return CancelledStep();
    case State::Reconnecting: co_return co_await ReconnectingStep();
    case State::Logout: co_return LogoutStep();
    case State::Shutdown: break;
  }
  // Reached for Shutdown, and it ends the routine's loop.
  co_return State::Shutdown;
}

// A queued request goes before a reconnect, so the old space isn't rejoined when the host already
// wants something else.
SimSessionManager::State SimSessionManager::EntryPointStep() const {
  if (!join_space_request_queue_.empty()) return State::ProcessingRequests;
  return ShouldReconnect() ? State::Reconnecting : State::EntryPoint;
}

SimSessionManager::State SimSessionManager::ProcessingRequestsStep() {
  std::optional<SSMRequest> request = TryGetLastValidSSMRequest();
  if (!request) return State::EntryPoint;
  // A failed request that was waiting for its retry gives way to the one just taken. When that one
  // is the retry's own copy, ReconnectingStep has already marked the original as answered, so no
  // Canceled goes out for it.
  if (current_join_request_ && current_join_request_->State() == RequestState::Failed) {
    SendResponse(*current_join_request_, HostResult::Canceled);
    ResetCurrentJoinRequest();
  }
  // A logout needs no check of map or account. It passes through Leaving even with no game up,
  // because without a runner both the announcement and the shutdown return at once.
  if (request->State() == RequestState::Logout) {
    SetCurrentJoinRequest(*request, RequestState::Logout);
    return State::Leaving;
  }

  try {
    const JoinSpaceRequestResult result = ProcessJoinSpaceRequest(*request);
    // In both cases the host has its answer already and the current request is left as it was, so
    // a space that is joined stays joined.
    if (result == JoinSpaceRequestResult::Error || result == JoinSpaceRequestResult::Redundant)
      return State::EntryPoint;
    // Stored only after processing, so that the marks set there, such as IsUserCacheUpdated, go
    // along with the stored request and later with its retry.
    SetCurrentJoinRequest(*request, RequestState::Pending);
    return result == JoinSpaceRequestResult::Leave ? State::Leaving : State::Joining;
  } catch (const std::exception& error) {
    // The request hasn't become the current one, so the routine's own recovery wouldn't find it.
    SendResponse(*request, HostResult::Unknown, ErrorText(HostResult::Unknown, error.what()));
    throw;
  }
}

Task<SimSessionManager::State> SimSessionManager::JoiningStep() {
  const JoinSpaceResult result = co_await JoinSpaceAsync();
  if (result == JoinSpaceResult::Cancelled) co_return State::Cancelled;
  if (result == JoinSpaceResult::Ok) {
    Current().SetState(RequestState::Joined);
    // Throws if the room was lost in the meantime. The request counts as Joined by then, so the
    // recovery in the routine leaves it alone, and the next EntryPoint step chooses Reconnecting.
    Expect(!ShouldReconnect(), "ExpectShouldNotReconnect but got ShouldReconnect");
  } else if (!Current().IsValid()) {
    // A failed request that is still valid stays current instead, because ShouldReconnect needs it
    // for the retry.
    ResetCurrentJoinRequest();
  }
  co_return State::EntryPoint;
}

Task<SimSessionManager::State> SimSessionManager::LeavingStep() {
  const Failure failure = co_await LeaveSpaceAsync();
  // Copied, since the reset below removes the request that holds it. The state tells why the space
  // was left: Logout goes on to the disconnect, Cancelled makes room for the newer request in the
  // queue, Pending is a join that had to leave first, and anything else just returns to
  // EntryPoint.
  const RequestState request_state = Current().State();
  if (request_state == RequestState::Logout) co_return State::Logout;
  if (request_state == RequestState::Cancelled) ResetCurrentJoinRequest();
  if (request_state != RequestState::Pending) co_return State::EntryPoint;
  // Only a pending join stops at a failed shutdown: JoinOrCreateGameAsync refuses to start beside
  // an active runner. A logout or a cancelled join goes on regardless.
  if (!failure) co_return State::Joining;
  GiveUpUnfinishedJoin(*failure);
  co_return State::EntryPoint;
}

SimSessionManager::State SimSessionManager::CancelledStep() {
  const bool empty = join_space_request_queue_.empty();
  Expect(!empty, Format("{0} but got {1} {2} | {3} {4}", "ExpectJoinRequestQueueIsNotEmptyOrShutdownRequested",
                        "IsEmpty", empty, "IsCancellationRequested", false));
  SendResponse(Current(), HostResult::Canceled);
  // LeavingStep finds this state, drops the request and returns to EntryPoint, where the newer one
  // is waiting in the queue.
  Current().SetState(RequestState::Cancelled);
  return State::Leaving;
}

// The retry goes through the queue as a copy and is then processed like any new join. It is queued
// only if no newer request is waiting, while the old runner is shut down either way.
Task<SimSessionManager::State> SimSessionManager::ReconnectingStep() {
  SSMRequest& request = Current();
  if (join_space_request_queue_.empty() && request.IsValid()) {
    SendAndUpdateConnectionStateIfDirty(request.SpaceInstanceID, ConnectionState::Connecting);
    // The copy must be made before the mark below is set. After a first failed join the copy then
    // still owes the answer; after a lost connection the OK was sent long before, and the copy
    // carries that mark and stays silent.
    join_space_request_queue_.push_back(request);
    // If an answer is still owed, it is now the queued copy that owes it.
    request.IsResponseSent = true;
  }
  // The result isn't needed here, since a runner that remains is caught by the count in
  // JoinOrCreateGameAsync.
  co_await ShutdownSimAsync();
  co_return State::EntryPoint;
}

// Runs once a frame and asks for the disconnect until the network reports Disconnected. Then Idle
// is sent and the request dropped, after which the machine rests in Logout until something is
// queued.
SimSessionManager::State SimSessionManager::LogoutStep() {
  if (!join_space_request_queue_.empty()) return State::ProcessingRequests;
  if (!current_join_request_) return State::Logout;
  if (net_system_->State() == RSMState::Disconnected) {
    SendAndUpdateConnectionStateIfDirty(std::nullopt, ConnectionState::Idle);
    ResetCurrentJoinRequest();
  } else {
    net_system_->Disconnect();
  }
  return State::Logout;
}

// Sets the state from outside the routine, so it waits for EntryPoint. That step never suspends,
// whereas the result of a suspended step would overwrite the state set here.
Task<> SimSessionManager::LeaveWhenIdle() {
  co_await WaitUntil([this] { return state_ == State::EntryPoint; });
  state_ = State::Leaving;
}

// Dropped from a joined space, the request is Joined, the last report Connected and the room gone,
// so this is true. After a first failed join the report is still Connecting, and this becomes true
// once the room is left. A final failure reports Failed, which rules out another try.
bool SimSessionManager::ShouldReconnect() const {
  if (!join_space_request_queue_.empty() || !current_join_request_ || !current_join_request_->IsValid()) return false;
  const RequestState request = current_join_request_->State();
  const ConnectionState reported = last_connection_update_.ConnectionState;
  return (request == RequestState::Failed || request == RequestState::Joined) && !net_system_->IsInRoom() &&
         (reported == ConnectionState::Connecting || reported == ConnectionState::Connected);
}

// ---- Requests ----

std::optional<SSMRequest> SimSessionManager::TryGetLastValidSSMRequest() {
  while (!join_space_request_queue_.empty()) {
    SSMRequest request = std::move(join_space_request_queue_.front());
    join_space_request_queue_.pop_front();
    // With A, B and C queued, A and B are answered Canceled and C, which leaves the queue empty,
    // is returned. An invalid last request throws, and by then it has been taken off the queue.
    if (join_space_request_queue_.empty()) {
      Expect(request.IsValid(), Format("{0} but got {1}", "ExpectRequestIsValid", request.IsValid()));
      return request;
    }
    SendResponse(request, HostResult::Canceled);
  }
  return std::nullopt;
}

// Checks a request and prepares for it without joining anything; the result names the step to take
// next. On Error and Redundant the host has been answered before the return, so the caller must
// not answer again.
SimSessionManager::JoinSpaceRequestResult SimSessionManager::ProcessJoinSpaceRequest(SSMRequest& request) {
  if (IsRedundant(request)) {
    ExpectSimRunnerCount(1);
    SendResponse(request, HostResult::OK);
    return JoinSpaceRequestResult::Redundant;
  }
  // The mark is set as it is read, so the copy queued for a retry doesn't apply the participants'
  // changes a second time.
  if (!std::exchange(request.IsUserCacheUpdated, true)) {
    participants_->ApplyChangesToCache(request.Participants);
  }
  if (!TryTakeAccount(request)) {
    SendResponse(request, HostResult::Unknown, ErrorText(HostResult::Unknown, "The account id is empty or too long."));
    return JoinSpaceRequestResult::Error;
  }
  // Without a display name the logo and its colour are skipped as well, and the club keeps what it
  // has.
  if (!request.DisplayName.value_or("").empty()) {
    club_->UpdateDisplayName(request.DisplayName);
    club_->UpdateEmojiLogo(request.EmojiLogo);
    club_->UpdateEmojiBackgroundColor(request.EmojiLogoBackgroundColor);
  }

  const auto map = request.MapID ? maps_by_id_.find(*request.MapID) : maps_by_id_.end();
  // Assigned before the test, so after an unknown map id the current definition is null and not
  // that of the previous map.
  CurrentMapDefinition = map == maps_by_id_.end() ? nullptr : map->second;
  if (!CurrentMapDefinition) {
    TD_LOG_ERROR("Bad map ID: '{0}'.", request.MapID);
    SendResponse(request, HostResult::MapNotFound, Format("No map with ID '{0}' was found.", request.MapID));
    SendAndUpdateConnectionStateIfDirty(request.SpaceInstanceID, ConnectionState::Failed);
    return JoinSpaceRequestResult::Error;
  }
  SendAndUpdateConnectionStateIfDirty(request.SpaceInstanceID, ConnectionState::Connecting);
  // Read while the previous request is still the current one. Leave leads to LeavingStep, which
  // goes on to Joining because the new request is Pending by then.
  const bool in_a_space = current_join_request_ && current_join_request_->State() == RequestState::Joined;
  return in_a_space ? JoinSpaceRequestResult::Leave : JoinSpaceRequestResult::Join;
}

// Each condition must hold, down to the running game, before the host gets an OK without a join.
// The test of the space id itself keeps a request without one from matching when there is no
// current room either.
bool SimSessionManager::IsRedundant(const SSMRequest& request) const {
  return last_connection_update_.ConnectionState == ConnectionState::Connected &&
         net_system_->UserId() == request.AccountID && request.SpaceInstanceID &&
         net_system_->CurrentRoomId() == request.SpaceInstanceID && SimRunnerExtensions::IsSimDefaultGameRunning();
}

// The client account, where there is one, may refuse the id, and the local account is then left
// unchanged. An id that is already set isn't set again.
bool SimSessionManager::TryTakeAccount(const SSMRequest& request) {
  const std::string account = request.AccountID.value_or("");
  if (client_account_ && !client_account_->TrySetAccountID(account)) return false;
  if (account != local_account_->LocalAccountID()) local_account_->SetAccountID(account);
  return true;
}

// Reuses the null check of CurrentJoinRequest. Casting const away is valid here because the member
// itself isn't const. The reference lasts until the request is replaced or reset.
SSMRequest& SimSessionManager::Current() { return const_cast<SSMRequest&>(CurrentJoinRequest()); }

void SimSessionManager::SetCurrentJoinRequest(SSMRequest request, RequestState state) {
  request.SetState(state);
  current_join_request_ = std::move(request);
}

/// Ends a join that neither the retry nor anything else would come back to, so that the host isn't left waiting.
void SimSessionManager::GiveUpUnfinishedJoin(const std::string& reason) {
  if (!current_join_request_) return;
  const RequestState state = current_join_request_->State();
  // A joined space, a logout or a cancelled join isn't waiting for a result, so an error there
  // leaves the request as it is.
  if (state != RequestState::Pending && state != RequestState::Failed) return;
  SimRunner::ShutdownAll();
  SendResponse(Current(), HostResult::Unknown, ErrorText(HostResult::Unknown, reason));
  SendAndUpdateConnectionStateIfDirty(Current().SpaceInstanceID, ConnectionState::Failed);
  ResetCurrentJoinRequest();
}

// ---- What the host is told ----

void SimSessionManager::SendResponse(SSMRequest& request, HostResult result, const std::string& error) {
  // The first answer wins and any later one for the same request is dropped. Callers can therefore
  // answer without asking whether somebody already has, as GiveUpUnfinishedJoin does.
  if (std::exchange(request.IsResponseSent, true)) return;
  bridge_->SendResponseToNative(FBJoinSpaceResponse(result, error), request.RequestID);
}

void SimSessionManager::SendError(HostResult result, const std::string& error) {
  SSMRequest& request = Current();
  // A request left Failed while the last report is Connecting is what ShouldReconnect looks for.
  // The Failed report below closes that way after the last try.
  request.SetState(RequestState::Failed);
  // The host hears nothing of a first failure, since the join is tried again.
  if (request.IsValid()) return;
  SendResponse(request, result, ErrorText(result, error));
  SendAndUpdateConnectionStateIfDirty(request.SpaceInstanceID, ConnectionState::Failed);
}

// A report is skipped if both the space and the state are those of the last one; the same state
// for another space is sent, and Idle is sent each time. What is stored here also feeds
// ShouldReconnect and IsRedundant, so a state reported by another way would mislead them.
void SimSessionManager::SendAndUpdateConnectionStateIfDirty(const SpaceId& space, ConnectionState state) {
  const bool repeated =
      last_connection_update_.InstanceId.Value == space && last_connection_update_.ConnectionState == state;
  if (repeated && state != ConnectionState::Idle) return;
  last_connection_update_ = {FBID(space), state};
  bridge_->SendRequestToNative(last_connection_update_);
}

// ---- Joining and leaving ----

Task<SimSessionManager::JoinSpaceResult> SimSessionManager::JoinSpaceAsync() {
  // A copy, since its fields are read after several waits, during which the current request
  // needn't stay as it is.
  const SSMRequest request = Current();
  // A newer request or a logout ends the wait for the host's token, also one that came before this step began.
  const CancellationToken asked_again = net_system_cancellation_.Token();
  // This must follow the taking of the token: it cancels the source that the token came from and
  // puts in a new one. Taken afterwards, the token would belong to the new source and the connect
  // would not be cut short.
  if (!join_space_request_queue_.empty()) TriggerNetSystemCancellationToken();
  const auto connect = co_await net_system_->ConnectWithUserIDAsync(request.AccountID, asked_again);
  if (connect.Result == ConnectResult::Cancelled) {
    TD_LOG_WARNING("Returning {0} by {1} {2}", "Cancelled", "ConnectWithUserIDAsync", connect.Result);
    co_return JoinSpaceResult::Cancelled;
  }
  if (connect.Result != ConnectResult::Ok) {
    SendError(HostResult::Unknown, connect.Message);
    LogFailedStep(TD_CALL_SITE, "ConnectWithUserIDAsync", "Error", connect.Message);
    co_return JoinSpaceResult::Error;
  }

  const std::string room_id = request.SpaceInstanceID.value_or("");
  const CancellationToken overtaken = net_system_cancellation_.Token();
  const auto room = co_await net_system_->JoinOrCreateRoomAsync(room_id, overtaken);
  if (room.Result == JoinOrCreateRoomResult::Cancelled) {
    TD_LOG_WARNING("Returning {0} by {1} {2}", "Cancelled", "JoinOrCreateRoomAsync", room.Result);
    co_return JoinSpaceResult::Cancelled;
  }
  if (room.Result != JoinOrCreateRoomResult::Ok) {
    const bool refused = room.Result == JoinOrCreateRoomResult::ErrorJoinRoom;
    SendError(refused ? HostResult::JoinRoomFailed : HostResult::Unknown, room.Message);
    LogFailedStep(TD_CALL_SITE, "JoinOrCreateRoomAsync", EnumName(room.Result), room.Message);
    co_return JoinSpaceResult::Error;
  }

  // Both lookups succeed, because ProcessJoinSpaceRequest turns away a request without a known
  // map. The reference is to the map's own config, so the seed and flags written for this start
  // remain until the next one overwrites them.
  sim::RuntimeConfig& config = maps_by_id_.at(request.MapID.value())->RuntimeConfig;
  const Failure failure = co_await JoinOrCreateGameAsync(config, request.SpawnParameters);
  if (failure) {
    SendError(HostResult::Unknown, *failure);
    LogFailedStep(TD_CALL_SITE, "JoinOrCreateGameAsync", "Error", *failure);
    // The next try fails at once while a runner is active, so this one is shut down before the
    // room is left.
    co_await ShutdownSimAsync();
    // A runner left over from elsewhere doesn't take this room with it, and the retry waits until the room is left.
    net_system_->Client().LeaveRoom();
    co_return JoinSpaceResult::Error;
  }

  OnJoinedSpace.Raise(request.SpaceInstanceID);
  // Answers through Current() and not through the copy, so that the mark of the sent answer stays
  // with the stored request. A later reconnect relies on it to keep quiet.
  SendResponse(Current(), HostResult::OK);
  SendAndUpdateConnectionStateIfDirty(request.SpaceInstanceID, ConnectionState::Connected);
  co_return JoinSpaceResult::Ok;
}

// Failures that a retry may cure come back as text, and none means that the game runs with its
// scene loaded. The exceptions from the count checks instead make the routine give the join up.
Task<SimSessionManager::Failure> SimSessionManager::JoinOrCreateGameAsync(sim::RuntimeConfig& config,
                                                                          SpawnParameters spawn_parameters) {
  if (!net_system_->IsInRoom()) co_return Format("Error: {0} == {1}", "State", net_system_->State());
  if (const int count = SimRunner::ActiveRunnerCount(); count != 0) {
    co_return Format("Expected 0 {0} but got {1}", "ActiveRunners", count);
  }
  const bool portals = co_await flags_->ArePortalsOn();
  config.Seed = RandomRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  config.FeatureFlags.Portals = portals;

  // Counted again because reading the flags may have taken a while, and a runner could have been
  // started in between.
  ExpectSimRunnerCount(0);
  spawn_->SetSpawnParameters(std::move(spawn_parameters));
  const SimRunner::StartParameters parameters{config, &net_system_->Client(), {.StartTimeout = kStartGameTimeout}};
  // Kept as a handle and tested before each use, since the runner can go away during the waits
  // below.
  const Handle<SimRunner> runner = &SimRunner::StartGame(net_system_->UserId(), parameters);
  const bool running =
      co_await WaitUntil([&runner] { return runner && runner->IsRunning(); }).AtMost(kSimRunnerStartTimeout);
  if (!running) co_return Format("{0} took more than {1}s to start. Aborting.", "SimRunner", kSimRunnerStartTimeout);
  ExpectSimRunnerCount(1);

  const bool at_rest = co_await WaitUntilIsSceneStateNone(kSceneLoadTimeout);
  if (!at_rest) co_return Format("Scene loading took too long. {0} == {1}. Aborting.", "sceneState", scene_state_);
  // The room may have been lost during the waits. The scene state is also None if no load ever
  // began, so the runner is asked separately whether the scene is there.
  if (!net_system_->IsInRoom()) co_return Format("{0} == {1}", "State", net_system_->State());
  if (!runner || !runner->IsSceneLoaded()) co_return "The map's scene could not be loaded.";
  co_return std::nullopt;
}

// The announcement needs the game alive, so it comes before the shutdown. Listeners of OnLeftSpace
// hear nothing of a failed shutdown, but they are called when there was no runner to begin with,
// since that counts as success.
Task<SimSessionManager::Failure> SimSessionManager::LeaveSpaceAsync() {
  co_await AnnounceLeaveAsync();
  const Failure failure = co_await ShutdownSimAsync();
  if (failure) {
    TD_LOG_ERROR("{0}", *failure);
  } else {
    OnLeftSpace.Raise(CurrentSpaceInstanceID());
  }
  co_return failure;
}

Task<> SimSessionManager::AnnounceLeaveAsync() {
  lockstep::SimGame* game = _SimRunnerExtensions::TryGetSimGame();
  if (!game) co_return;
  ExpectSimRunnerCount(1);
  const runner::MapData* map_data = GetEngine().GetScenes().FindComponent<runner::MapData>();
  if (game->GetLocalPlayers().empty() || !map_data) co_return;
  if (UsesPlayerControllers(*map_data, maps_)) {
    co_await DestroyPlayerController(*game);
    co_return;
  }
  sim::LeaveCmd leave;
  leave.Reason = sim::LeaveReason::Choice;
  game->SendCommand(leave);
  // Lets a frame pass so that the shutdown in LeaveSpaceAsync doesn't follow in the same frame as
  // the command.
  co_await NextFrame();
}

Task<> SimSessionManager::DestroyPlayerController(lockstep::SimGame& game) {
  if (!_SimRunnerExtensions::TryGetLocalPlayerData(&game)) co_return;
  bool destroyed = false;
  // Subscribed before the command is sent, so the event can't slip by unnoticed. The handler
  // writes to a local of this coroutine, which outlives the subscription because it is declared
  // first.
  const Subscription subscription =
      events_->Subscribe<sim::EventLocalPlayerControllerDestroyed>([&destroyed](const auto&) { destroyed = true; });
  game.SendCommand(sim::DestroyPlayerControllerCommand());
  // The leave goes on without the confirmation too: the others then see this player disconnect.
  co_await WaitUntil([&destroyed] { return destroyed; }).AtMost(kControllerDestroyedTimeout);
}

// ShutdownAll only begins the work, so this waits up to 15 seconds for the runner to go and then
// up to 15 more for the scene to come to rest. With no default runner it succeeds at once, without
// looking at the scene.
Task<SimSessionManager::Failure> SimSessionManager::ShutdownSimAsync() {
  if (!SimRunner::Default()) co_return std::nullopt;
  SimRunner::ShutdownAll();
  const bool gone = co_await WaitUntil([] { return !SimRunner::Default(); }).AtMost(kSimRunnerShutdownTimeout);
  if (!gone) co_return Format("{0} took more than {1}s to shutdown. Aborting.", "SimRunner", kSimRunnerShutdownTimeout);
  const bool at_rest = co_await WaitUntilIsSceneStateNone(kSceneUnloadTimeout);
  if (!at_rest) co_return Format("Scene unloading took too long. {0} == {1}. Aborting.", "sceneState", scene_state_);
  co_return std::nullopt;
}

// ---- The map's scene ----

void SimSessionManager::SubscribeToSceneCallbacks() {
  subscriptions_ += callbacks_->Subscribe<runner::SceneLoadBeginCallback>(
      [this](const auto&) { Run(OnSceneOperationBegin(SceneState::Loading)); });
  subscriptions_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>([this](const auto&) { OnSceneLoadDone(); });
  subscriptions_ += callbacks_->Subscribe<runner::SceneUnloadBeginCallback>(
      [this](const auto&) { Run(OnSceneOperationBegin(SceneState::Unloading)); });
  subscriptions_ +=
      callbacks_->Subscribe<runner::SceneUnloadDoneCallback>([this](const auto&) { Run(OnSceneUnloadDone()); });
}

// An operation may begin while the one before it is unfinished, for example a load while the
// assets of the last map are still being collected. It is recorded only once that has ended; after
// a timeout the state stays with the earlier operation.
Task<> SimSessionManager::OnSceneOperationBegin(SceneState next) {
  const bool at_rest = co_await WaitUntilIsSceneStateNone(kSceneLoadTimeout);
  if (at_rest) {
    scene_state_ = next;
  } else {
    TD_LOG_ERROR("Failed to {0}. {1} == {2}", "WaitUntilIsSceneStateNone", "sceneState", scene_state_);
  }
}

void SimSessionManager::OnSceneLoadDone() {
  ExpectSceneState(SceneState::Loading);
  scene_state_ = SceneState::None;
}

// The state returns to None only after the unused assets are released, so whoever waits for the
// scene, such as ShutdownSimAsync, also waits for the memory.
Task<> SimSessionManager::OnSceneUnloadDone() {
  co_await MemoryCommands::UnloadUnusedAssetsAndCollect();
  ExpectSceneState(SceneState::Unloading);
  scene_state_ = SceneState::None;
}

// Returns false if the timeout runs out first, and leaves it to the caller to turn that into a
// failure or a log entry.
Task<bool> SimSessionManager::WaitUntilIsSceneStateNone(double timeout) {
  if (IsSceneStateNone()) co_return true;
  co_return co_await WaitUntil([this] { return IsSceneStateNone(); }).AtMost(timeout);
}

void SimSessionManager::ExpectSceneState(SceneState expected) const {
  Expect(scene_state_ == expected, Format("Expected {0} {1} but got {2}", expected, "sceneState", scene_state_));
}

}  // namespace tandemere::client
