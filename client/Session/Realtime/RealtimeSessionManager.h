#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Session/SimApp.h"
#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::client {

/// How the client reaches the realtime service. The options -service and -service-key override the address and the key.
class ServerSettings final : public DataAsset {
 public:
  static void Describe(Fields<ServerSettings>& fields);

  /// The app's id comes from the host.
  realtime::AppSettings AppSettings;
  /// How long a lost player's seat is held; it depends on the app.
  int PlayerTtlInSeconds = 0;
  int EmptyRoomTtlInSeconds = 0;
  /// What the console's session.mock-kestry-token answers with.
  std::string SampleToken;
};

}  // namespace tandemere::client

namespace tandemere::console {
class Console;
}

namespace tandemere::realtime {
class RealtimeClient;
struct Room;
}  // namespace tandemere::realtime

namespace tandemere::client {

class AnalyticsSystem;
class CmdLineSystem;
class ILocalAccount;
class KestryBridgeSystem;

/// The connection's state, as the realtime client last reported it.
enum class RSMState : int32_t { Disconnected, JoinedMaster, JoinedRoom, LeftRoom };
TD_ENUM_NAMES(RSMState, Disconnected, JoinedMaster, JoinedRoom, LeftRoom)

enum class ConnectResult : int32_t { Ok, Error, Cancelled };
TD_ENUM_NAMES(ConnectResult, Ok, Error, Cancelled)

enum class JoinOrCreateRoomResult : int32_t { Ok, Error, ErrorJoinRoom, Cancelled };
TD_ENUM_NAMES(JoinOrCreateRoomResult, Ok, Error, ErrorJoinRoom, Cancelled)

/// The client's link to the realtime service: it connects, with a token from the host if the app wants one, joins
/// rooms, and reports how long both took. The session decides when.
class RealtimeSessionManager final : public Component,
                                     public IInitializable,
                                     public IDisposable,
                                     private realtime::RealtimeCallbacks {
 public:
  /// How an operation ended; only an error has a message.
  template <class Code>
  struct Outcome {
    Code Result = Code::Ok;
    std::string Message;
  };

  static void Describe(Fields<RealtimeSessionManager>& fields);
  void Initialize() override;
  void Dispose() override { token_responses_.Reset(); }

  /// Must precede the first connect.
  void SetSimApp(SimApp app);
  /// Without an id, as the local account. A connection under another id is closed first. The token ends only the wait
  /// for the host's token, since the rest of the connect is bounded.
  Task<Outcome<ConnectResult>> ConnectWithUserIDAsync(std::optional<std::string> user_id, CancellationToken token = {});
  /// Connects, or leaves another room, first if it has to. The token doesn't interrupt the connecting.
  Task<Outcome<JoinOrCreateRoomResult>> JoinOrCreateRoomAsync(std::string room_id, CancellationToken token);
  void Disconnect();

  RSMState State() const { return state_; }
  bool IsInRoom() const { return state_ == RSMState::JoinedRoom; }
  const realtime::Room* CurrentRoom() const;
  /// The room's name without the prefix.
  std::optional<std::string> CurrentRoomId() const;
  const std::string& UserId() const;
  realtime::RealtimeClient& Client() const { return *client_; }

  /// Keeps the rooms of one build apart from those of others.
  std::string RoomPrefix;
  bool IsAwaitingKestryToken = false;

 private:
  enum class ErrorCallbackType : int32_t { JoinRoomFailed, CustomAuthenticationFailed, FetchTokenFailed };
  struct ErrorCallbackData {
    ErrorCallbackType Type;
    int16_t ErrorCode;
    std::string Message;
  };
  struct ConnectAttempt;

  void OnCreate() override;
  void OnDestroy() override;
  void ApplyOptions();
  Task<> SimulateConnectionLoss(float seconds);

  Task<bool> DisconnectAndWait();
  enum class TokenWait : int32_t { Received, Refused, TimedOut, Cancelled };
  Task<TokenWait> FetchToken(CancellationToken token);
  void Dial();
  void OnKestryTokenResponse(const FBKestryTokenResponse& response, const RequestId& id);
  Task<Outcome<ConnectResult>> AwaitMaster(const ConnectAttempt& attempt);

  Task<Outcome<JoinOrCreateRoomResult>> ReachMaster(double start_time, CancellationToken token);
  Task<Outcome<JoinOrCreateRoomResult>> JoinOrCreateRoomAsyncPart2(std::string room_name, CancellationToken token,
                                                                   double start_time);
  Task<bool> RequestRoom(const realtime::Room& room, CancellationToken token);

  void OnConnectedToMaster() override { state_ = RSMState::JoinedMaster; }
  void OnDisconnected(realtime::DisconnectCause) override { state_ = RSMState::Disconnected; }
  void OnRoomJoined() override { state_ = RSMState::JoinedRoom; }
  void OnRoomLeft() override { state_ = RSMState::LeftRoom; }
  void OnCustomAuthenticationFailed(const std::string& message) override;
  void OnRoomCreationFailed(int16_t code, const std::string& message) override;
  void OnRoomJoinFailed(int16_t code, const std::string& message) override;

  void SetErrorCallbackData(ErrorCallbackType type, int16_t code, std::string message);
  void ResetErrorCallbackData() { error_callback_data_.reset(); }
  bool HasError(ErrorCallbackType type) const { return error_callback_data_ && error_callback_data_->Type == type; }

  double Now() const { return Time().Real().Now(); }
  void AnalyticEventConnectedWithUserID(const ConnectAttempt& attempt, const char* result, int retries);
  void AnalyticEventJoinedRoom(double start_time, const char* result, int32_t retries);

  AnalyticsSystem* analytics_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  realtime::RealtimeClient* client_ = nullptr;
  ILocalAccount* local_account_ = nullptr;
  ServerSettings* server_settings_ = nullptr;
  CmdLineSystem* cmd_line_ = nullptr;
  console::Console* console_ = nullptr;

  RSMState state_ = RSMState::Disconnected;
  std::optional<SimApp> sim_app_;
  std::optional<ErrorCallbackData> error_callback_data_;
  Subscription token_responses_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
