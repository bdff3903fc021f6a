/*
 * Connects to the realtime service under one user id and enters rooms, with coroutines that poll
 * state_ every half second until it is the wanted one or the attempts run out.
 * JoinOrCreateRoomAsync goes through ReachMaster, which connects if there is no connection, then
 * requests the room and waits to be in it. Failure callbacks record their error in
 * error_callback_data_, which is cleared before a new request and read between waits. SetSimApp
 * has to come before a connect, because the app decides whether a token is fetched first.
 */
#include "client/Session/Realtime/RealtimeSessionManager.h"

#include "client/KestryBridge/HostServices.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/CmdLine/CmdLineSystem.h"
#include "client/Session/JoinRecipients.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/core/Files.h"
#include "platform/core/Numeric.h"
#include "platform/core/Text.h"
#include "platform/engine/scene/Engine.h"
#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::client {

void ServerSettings::Describe(Fields<ServerSettings>& fields) {
  fields.Custom("appVersion", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    settings.AppSettings.AppVersion = node.As<std::string>();
  });
  fields.Custom("service", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    // Parsed while loading, so that a malformed address is reported at its place in the data and
    // not at the first connect.
    const std::optional<realtime::Address> address = realtime::Address::Parse(node.As<std::string>());
    if (!address) node.Fail("expected HOST:PORT");
    settings.AppSettings.Service = *address;
  });
  fields.Custom("servicePublicKey", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    settings.AppSettings.ServicePublicKey = node.As<std::string>();
  });
  fields.Authored("emptyRoomTtlInSeconds", &ServerSettings::EmptyRoomTtlInSeconds);
  fields.Authored("sampleToken", &ServerSettings::SampleToken);
}

namespace {

using ConnectOutcome = RealtimeSessionManager::Outcome<ConnectResult>;
using RoomOutcome = RealtimeSessionManager::Outcome<JoinOrCreateRoomResult>;

constexpr double kConnectDelay = 0.5;
/// In seconds of frame time.
constexpr double kKestryTokenTimeout = 15;
// With the delay of 0.5 s this allows about 10 s, once for disconnecting and once more for
// reaching the master.
constexpr int kConnectMaxRetryCount = 20;
constexpr double kJoinOrCreateRoomDelay = 0.5;
constexpr int kJoinOrCreateRoomMaxRetryCount = 20;
// In seconds. SetSimApp picks 0 for apps with custom authentication and 60 for the others, which
// RoomToEnter turns into 0 and 60000 ms.
constexpr int kServerPlayerTtl = 0;
constexpr int kNoServerPlayerTtl = 60;
// Stands in for failures that are reported without a code.
constexpr int16_t kNoErrorCode = -1;
constexpr std::string_view kRoomPrefixTextAsset = "session/RoomPrefix.txt";
constexpr char kKestryJwt[] = "kestryJwt";

ConnectOutcome ConnectError(std::string message) { return {ConnectResult::Error, std::move(message)}; }
RoomOutcome RoomError(std::string message) { return {JoinOrCreateRoomResult::Error, std::move(message)}; }

/// Zero and below have meanings of their own, and pass unchanged.
int32_t ToMilliseconds(int seconds) { return seconds > 0 ? ToInt(seconds * 1000.0) : seconds; }

realtime::Room RoomToEnter(std::string name, const ServerSettings& settings) {
  return {std::move(name),
          {.IsOpen = true,
           .PublishUserId = true,
           .MaxPlayers = realtime::kMaxPlayers,
           .PlayerTtl = ToMilliseconds(settings.PlayerTtlInSeconds),
           .EmptyRoomTtl = ToMilliseconds(settings.EmptyRoomTtlInSeconds),
           .IsVisible = true,
           .CleanupCacheOnLeave = true,
           .DeleteNullProperties = true}};
}

}  // namespace

/// What analytics is told about one connect, besides how it ended.
struct RealtimeSessionManager::ConnectAttempt {
  double StartTime = 0;
  // True for any state but Disconnected when the connect began, even if the connection belonged to
  // another user and had to be closed first.
  bool AlreadyConnected = false;
  bool TokenRequired = false;
  // Stays 0 when no token was needed; otherwise the whole wait, also when it ended in a refusal or
  // a timeout.
  float TokenDuration = 0;
};

void RealtimeSessionManager::Describe(Fields<RealtimeSessionManager>& fields) {
  fields.Injected(&RealtimeSessionManager::analytics_);
  fields.Injected(&RealtimeSessionManager::bridge_);
  fields.Injected(&RealtimeSessionManager::client_);
  fields.Injected(&RealtimeSessionManager::local_account_);
  fields.Injected(&RealtimeSessionManager::server_settings_);
  fields.Injected(&RealtimeSessionManager::cmd_line_);
  fields.Injected(&RealtimeSessionManager::console_);
}

void RealtimeSessionManager::OnCreate() {
  subscriptions_ += console_->Add("realtime.sim-connection-loss seconds", "Simulates connection loss",
                                  [this](float seconds) { Run(SimulateConnectionLoss(seconds)); });
  const Assets& content = GetEngine().Content();
  // The prefix file is optional. Trimming matters because a line break at its end would become
  // part of each room's name.
  if (content.Exists(kRoomPrefixTextAsset)) RoomPrefix = Trim(ReadFile(content.FullPath(kRoomPrefixTextAsset)));
  client_->AddCallbackTarget(*this);
  // Services the client at each network stage until OnDestroy drops the subscription.
  subscriptions_ += GetEngine().At(Stage::Network, [this] { client_->Service(); });
}

void RealtimeSessionManager::Initialize() {
  token_responses_ = bridge_->SubscribeToTask(this, &RealtimeSessionManager::OnKestryTokenResponse);
  ApplyOptions();
}

void RealtimeSessionManager::OnDestroy() {
  subscriptions_.Reset();
  Disconnect();
  // Comes after Disconnect, so that this object is still a callback target while the client
  // disconnects, and is no longer one once it is gone.
  client_->RemoveCallbackTarget(*this);
}

// Options from the command line replace the authored settings. The key applies even when no
// service is given, and an address that can't be parsed throws instead of falling back to the
// authored one.
void RealtimeSessionManager::ApplyOptions() {
  realtime::AppSettings& settings = server_settings_->AppSettings;
  if (const auto key = cmd_line_->TryGetValue<std::string>("service-key")) settings.ServicePublicKey = *key;
  const auto service = cmd_line_->TryGetValue<std::string>("service");
  if (!service) return;
  const std::optional<realtime::Address> address = realtime::Address::Parse(*service);
  if (!address) throw ArgumentError(Format("-service needs HOST:PORT, not \"{0}\".", *service));
  settings.Service = *address;
}

void RealtimeSessionManager::SetSimApp(SimApp app) {
  server_settings_->AppSettings.AppId = app.AppID;
  server_settings_->PlayerTtlInSeconds = app.RequiresCustomAuth ? kServerPlayerTtl : kNoServerPlayerTtl;
  sim_app_ = std::move(app);
}

void RealtimeSessionManager::Disconnect() { client_->Disconnect(realtime::DisconnectCause::ByClientLogic); }

const realtime::Room* RealtimeSessionManager::CurrentRoom() const { return client_->CurrentRoom(); }

std::optional<std::string> RealtimeSessionManager::CurrentRoomId() const {
  const realtime::Room* room = CurrentRoom();
  if (!room) return std::nullopt;
  // The start is capped at the name's length because substr throws beyond it. With the prefix
  // "dev-", the room "dev-42" gives "42", and a name shorter than the prefix gives an empty id.
  // The name is not checked for actually starting with the prefix.
  return room->Name.substr(std::min(RoomPrefix.size(), room->Name.size()));
}

const std::string& RealtimeSessionManager::UserId() const { return client_->UserId(); }

Task<> RealtimeSessionManager::SimulateConnectionLoss(float seconds) {
  client_->SimulateConnectionLoss(true);
  co_await Delay(seconds);
  client_->SimulateConnectionLoss(false);
}

// ---- Connecting ----

Task<ConnectOutcome> RealtimeSessionManager::ConnectWithUserIDAsync(std::optional<std::string> user_id,
                                                                    CancellationToken token) {
  // Throws if SetSimApp has not been called yet.
  ConnectAttempt attempt{.StartTime = Now(),
                         .AlreadyConnected = state_ != RSMState::Disconnected,
                         .TokenRequired = Require(sim_app_, "simulation app").RequiresCustomAuth};
  if (!user_id) user_id = local_account_->LocalAccountID();

  // A connection keeps the user id it was made with, so another id needs a full disconnect first.
  // When already disconnected, this passes without a wait.
  if (UserId() != *user_id) {
    const bool disconnected = co_await DisconnectAndWait();
    if (!disconnected) {
      AnalyticEventConnectedWithUserID(attempt, "disconnectError", kConnectMaxRetryCount);
      co_return ConnectError(Format("Failed disconnecting after {0} attempts. Aborting.", kConnectMaxRetryCount));
    }
  }
  // Any state but Disconnected counts as success here, including a connection still under way. A
  // caller that needs the master has to wait for it, as ReachMaster does.
  if (state_ != RSMState::Disconnected) {
    AnalyticEventConnectedWithUserID(attempt, "ok", 0);
    co_return ConnectOutcome();
  }

  // The id, and the token that FetchToken brings in, have to be in AuthValues before Dial starts
  // the connection.
  client_->AuthValues.UserId = *user_id;
  if (attempt.TokenRequired) {
    const double asked = Now();
    const TokenWait wait = co_await FetchToken(token);
    attempt.TokenDuration = static_cast<float>(Now() - asked);
    switch (wait) {
      case TokenWait::Received: break;
      // Cancelling is not a failure and sends no analytics event, unlike the two cases below.
      case TokenWait::Cancelled: co_return ConnectOutcome{ConnectResult::Cancelled};
      case TokenWait::Refused:
        AnalyticEventConnectedWithUserID(attempt, "kestryTokenError", 0);
        co_return ConnectError("Kestry token response was an error");
      case TokenWait::TimedOut:
        AnalyticEventConnectedWithUserID(attempt, "kestryTokenError", 0);
        co_return ConnectError(Format("Kestry token response took more than {0}s. Aborting.", kKestryTokenTimeout));
    }
  }

  Dial();
  co_return co_await AwaitMaster(attempt);
}

Task<bool> RealtimeSessionManager::DisconnectAndWait() {
  Disconnect();
  for (int retries = 0; state_ != RSMState::Disconnected; ++retries) {
    // The state is tested before the count, so a disconnect that completes during the last wait
    // still succeeds.
    if (retries == kConnectMaxRetryCount) co_return false;
    co_await Delay(kConnectDelay);
  }
  co_return true;
}

Task<RealtimeSessionManager::TokenWait> RealtimeSessionManager::FetchToken(CancellationToken token) {
  if (token.IsCancelled()) co_return TokenWait::Cancelled;
  ResetErrorCallbackData();
  // Set before the request goes out: set afterwards, it would overwrite an answer that came during
  // the call, and the wait would run to its timeout.
  IsAwaitingKestryToken = true;
  bridge_->SendRequestToNative(FBKestryTokenRequest());
  // A host that never answers must not hold the join, nor the logout queued behind it, for good.
  const bool answered =
      co_await WaitWhile([this] { return IsAwaitingKestryToken; }, token).AtMost(kKestryTokenTimeout).OrCancelled();
  if (!answered) {
    // An answer that comes later still stores its token, for the next connect.
    IsAwaitingKestryToken = false;
    // The wait reports only that it ended early; the token tells which of the two reasons it was.
    co_return token.IsCancelled() ? TokenWait::Cancelled : TokenWait::TimedOut;
  }
  // A refusal also ends the wait, so the recorded error is what tells it from a token.
  co_return HasError(ErrorCallbackType::FetchTokenFailed) ? TokenWait::Refused : TokenWait::Received;
}

void RealtimeSessionManager::OnKestryTokenResponse(const FBKestryTokenResponse& response, const RequestId&) {
  // Cleared for a refusal as well, or FetchToken would go on waiting.
  IsAwaitingKestryToken = false;
  if (response.Result != ResultCode::OK) {
    SetErrorCallbackData(ErrorCallbackType::FetchTokenFailed, kNoErrorCode, {});
    TD_LOG_ERROR("{0} == {1}", "Result", response.Result);
    return;
  }
  // Stored in the client and not returned to FetchToken; the next dial uses it.
  client_->AuthValues.Type = realtime::AuthenticationType::Custom;
  client_->AuthValues.PostData = {{kKestryJwt, response.Token.value_or("")}};
}

void RealtimeSessionManager::Dial() {
  // An error left from an earlier dial would otherwise make AwaitMaster give up at once.
  ResetErrorCallbackData();
  // Refused only while an earlier connection is still under way; AwaitMaster follows that one, and dials again if it
  // ends.
  if (!client_->ConnectUsingSettings(server_settings_->AppSettings)) {
    TD_LOG_WARNING("The realtime client is still connecting.");
  }
}

Task<ConnectOutcome> RealtimeSessionManager::AwaitMaster(const ConnectAttempt& attempt) {
  // Being in a room counts too, since the master has then been passed already.
  for (int retries = 0; state_ != RSMState::JoinedMaster && state_ != RSMState::JoinedRoom; ++retries) {
    if (retries == kConnectMaxRetryCount) {
      AnalyticEventConnectedWithUserID(attempt, "errorConnecting", retries);
      co_return ConnectError(Format("Connecting to net took more than {0} attempts. Aborting.", retries));
    }
    // Has to come before the redial below, because Dial clears the recorded error. A rejected
    // login thus ends the connect instead of being tried again.
    if (HasError(ErrorCallbackType::CustomAuthenticationFailed)) {
      AnalyticEventConnectedWithUserID(attempt, "customAuthenticationFailure", retries);
      co_return ConnectError("Custom authentication failed with message: " + error_callback_data_->Message);
    }
    // A connection that ended before it reached the master, as one that the service dropped or never answered, is
    // dialled again, within the same attempts.
    if (retries > 0 && client_->State() == realtime::ClientState::Disconnected) Dial();
    co_await Delay(kConnectDelay);
  }
  AnalyticEventConnectedWithUserID(attempt, "ok", 0);
  co_return ConnectOutcome();
}

// ---- Rooms ----

Task<RoomOutcome> RealtimeSessionManager::JoinOrCreateRoomAsync(std::string room_id, CancellationToken token) {
  const double start_time = Now();
  // CurrentRoomId takes this prefix off again.
  const std::string room_name = RoomPrefix + room_id;
  try {
    const RoomOutcome at_master = co_await ReachMaster(start_time, token);
    if (at_master.Result != JoinOrCreateRoomResult::Ok) co_return at_master;
    co_return co_await JoinOrCreateRoomAsyncPart2(room_name, token, start_time);
  } catch (const CancelledError&) {
    co_return RoomOutcome{JoinOrCreateRoomResult::Cancelled};
  }
}

Task<RoomOutcome> RealtimeSessionManager::ReachMaster(double start_time, CancellationToken token) {
  int retries = 0;
  while (state_ != RSMState::JoinedMaster) {
    if (retries == kJoinOrCreateRoomMaxRetryCount) {
      AnalyticEventJoinedRoom(start_time, "timeoutOnConnectedToMaster", 0);
      co_return RoomError(Format("Error: {0} == {1}; expected {2}", "State", state_, false));
    }
    co_await Delay(kJoinOrCreateRoomDelay, token);
    if (state_ == RSMState::Disconnected) {
      // Without an id the connect uses the local account's.
      const ConnectOutcome connect = co_await ConnectWithUserIDAsync(std::nullopt, token);
      if (connect.Result == ConnectResult::Cancelled) co_return RoomOutcome{JoinOrCreateRoomResult::Cancelled};
      if (connect.Result != ConnectResult::Ok) co_return RoomError(connect.Message);
    } else if (state_ == RSMState::JoinedRoom) {
      // Leaving only starts here; the loop goes on until the state shows the master.
      if (!client_->LeaveRoom()) co_return RoomError("Leave Room Returned false");
    } else {
      // Only passes in some state in between are counted, so a connect or the leaving of a room
      // does not use up attempts.
      ++retries;
    }
  }
  co_return RoomOutcome();
}

Task<RoomOutcome> RealtimeSessionManager::JoinOrCreateRoomAsyncPart2(std::string room_name, CancellationToken token,
                                                                     double start_time) {
  const realtime::Room room = RoomToEnter(room_name, *server_settings_);
  // Keeps a failure of an earlier join from being taken for one of this request.
  ResetErrorCallbackData();
  const bool requested = co_await RequestRoom(room, token);
  if (!requested) co_return RoomError(Format("Couldn't call JoinOrCreateRoom. {0} == {1}", "State", state_));

  int retries = 0;
  // A second allowance of about 10 s, after the one that RequestRoom may have used.
  for (; !IsInRoom() && retries < kJoinOrCreateRoomMaxRetryCount; ++retries) {
    co_await Delay(kJoinOrCreateRoomDelay, token);
    // Leaves before the count goes up: a room entered during the third wait is reported with 2
    // retries.
    if (IsInRoom() && CurrentRoom() && CurrentRoom()->Name == room.Name) break;
    if (state_ == RSMState::Disconnected) {
      AnalyticEventJoinedRoom(start_time, "notConnected", 0);
      co_return RoomError(Format("Error: {0} == {1}", "State", state_));
    }
    if (HasError(ErrorCallbackType::JoinRoomFailed)) {
      // Cleared before asking again, so that each recorded failure leads to one new request and
      // not to one on every pass.
      ResetErrorCallbackData();
      if (!client_->JoinOrCreateRoom(room)) co_return RoomError("JoinOrCreateRoom Room Returned false");
    }
  }

  AnalyticEventJoinedRoom(start_time, IsInRoom() ? "ok" : "timeoutOnJoin", retries);
  if (IsInRoom()) co_return RoomOutcome();
  RoomOutcome refused = RoomError(Format("{0} failed after {1} attempts. Aborting.", "JoinOrCreateRoomAsync", retries));
  // Tells the caller that the room was requested but not entered in time, as opposed to the plain
  // Error of the earlier exits.
  refused.Result = JoinOrCreateRoomResult::ErrorJoinRoom;
  co_return refused;
}

Task<bool> RealtimeSessionManager::RequestRoom(const realtime::Room& room, CancellationToken token) {
  for (int retries = 0; retries < kJoinOrCreateRoomMaxRetryCount; ++retries) {
    co_await Delay(kJoinOrCreateRoomDelay, token);
    // A join that was cancelled may have got through since.
    if (IsInRoom()) client_->LeaveRoom();
    // True means only that the request was accepted; whether the room is entered shows later, in
    // the state or in a failure callback. A refused request is repeated after the next delay.
    if (client_->JoinOrCreateRoom(room)) co_return true;
  }
  co_return false;
}

// ---- Errors and analytics ----

void RealtimeSessionManager::OnCustomAuthenticationFailed(const std::string& message) {
  TD_LOG_ERROR("Custom Authentication Failed: {0}", message);
  SetErrorCallbackData(ErrorCallbackType::CustomAuthenticationFailed, kNoErrorCode, message);
}

void RealtimeSessionManager::OnRoomCreationFailed(int16_t code, const std::string& message) {
  TD_LOG_ERROR("Room State Callback: Create Room Failed code: {0} message: {1}", code, message);
  // Creating and joining record the same type, because one JoinOrCreateRoom request can fail
  // either way and the waiting loop treats both alike.
  SetErrorCallbackData(ErrorCallbackType::JoinRoomFailed, code, message);
}

void RealtimeSessionManager::OnRoomJoinFailed(int16_t code, const std::string& message) {
  TD_LOG_ERROR("Room State Callback: Joined Room Failed code: {0} message: {1}", code, message);
  SetErrorCallbackData(ErrorCallbackType::JoinRoomFailed, code, message);
}

void RealtimeSessionManager::SetErrorCallbackData(ErrorCallbackType type, int16_t code, std::string message) {
  // Holds just the latest failure; a newer one replaces it.
  error_callback_data_ = {type, code, std::move(message)};
}

void RealtimeSessionManager::AnalyticEventConnectedWithUserID(const ConnectAttempt& attempt, const char* result,
                                                              int retries) {
  // Sent once for each connect that ends in success or an error, with the time since the attempt
  // began.
  analytics_->Send("realTimeConnected", {{"duration", static_cast<float>(Now() - attempt.StartTime)},
                                         {"result", result},
                                         {"alreadyConnected", attempt.AlreadyConnected},
                                         {"tokenRequired", attempt.TokenRequired},
                                         {"tokenDuration", attempt.TokenDuration},
                                         {"retries", static_cast<float>(retries)}});
}

void RealtimeSessionManager::AnalyticEventJoinedRoom(double start_time, const char* result, int32_t retries) {
  const auto duration = static_cast<float>(Now() - start_time);
  analytics_->Send("joinedRoom", {{"duration", duration}, {"result", result}, {"retriesJoin", retries}});
}

}  // namespace tandemere::client
