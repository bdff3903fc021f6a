#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/KestryBridge/MessagePayload.h"
#include "client/KestryBridge/Tables.h"
#include "platform/core/Signal.h"
#include "platform/di/Container.h"
#include "platform/tasks/Waits.h"

namespace tandemere::client {

/// The host's end of the bridge. Whoever embeds the client supplies one, which must outlive the client.
class HostCommunicator {
 public:
  virtual ~HostCommunicator() = default;

  /// Called when the bridge starts: from now on the host may deliver envelopes.
  virtual void Connect() {}

  /// Hands one complete envelope to the host. Called on whichever thread sends, also on several at once.
  virtual void Send(std::span<const uint8_t> envelope) = 0;
};

/// The model of a whole message, which knows its kind.
template <class T>
concept MessageModel = IFromFlatbuffer<T> && IToFlatBuffer<T> && requires {
  MessagePayload{T::kPayload};
};

/// One received message. It owns its bytes; the payload is read anew on each call and throws `core::OutOfRangeError`
/// when it is malformed.
class MessageEnvelope {
 public:
  /// Reads the root, the kind and the request id, and throws `core::OutOfRangeError` when any of them lies outside the
  /// bytes: an envelope that can't say what it is or whom to answer is dropped where it arrives.
  explicit MessageEnvelope(std::vector<uint8_t> bytes);

  /// The bytes of an envelope around the table that `payload` writes.
  static std::vector<uint8_t> Write(MessagePayload kind, MessageType type, const TableWriter::Fill& payload,
                                    const std::string& request_id);

  MessagePayload PayloadType() const { return kind_; }
  /// The message's own table, valid while this envelope lives. Throws when there is none.
  TableView Payload() const;
  const RequestId& AssociatedRequestId() const { return id_; }

 private:
  TableView Root() const { return TableView::Root(bytes_); }

  std::vector<uint8_t> bytes_;
  MessagePayload kind_ = MessagePayload::NONE;
  RequestId id_;
};

/// The client's only link to the host app. Envelopes arrive on any thread and are queued; once a frame they are handed
/// to the subscribers of their kind. Sending works from any thread; everything else belongs to the main thread.
///
///     volume_ = bridge_->SubscribeToTask(this, &Speaker::OnSetVolume);
///
///     void Speaker::OnSetVolume(const FBSetEngineAudioVolumeRequest& request, const RequestId& id) {
///       SetMainVolume(request.Volume);
///       bridge_->SendResponseToNative(FBSetEngineAudioVolumeResponse{}, id);
///     }
class KestryBridgeSystem final : public di::IInitializable, public di::IDisposable, public di::ITicking {
 public:
  template <class Model>
  using Handler = std::function<void(const Model&, const RequestId&)>;

  KestryBridgeSystem();
  ~KestryBridgeSystem() override;
  static void Describe(di::Dependencies<KestryBridgeSystem>& fields);

  /// Connects to the host.
  void Initialize() override;
  /// Drops the host: sending fails from now on, while subscriptions and queued envelopes stay.
  void Dispose() override;
  /// Dispatches every queued envelope. A failure is answered with an error response under the envelope's id, or only
  /// logged when it has none; the drain always goes on.
  void Tick() override;

  /// How many envelopes may wait for a drain. While frames stop (an app in the background) the host may go on
  /// delivering; past this many, each new envelope is refused and answered with an error response.
  static constexpr size_t kInboundQueueLimit = 4096;

  /// Calls `handler` with each message of the model's kind, after earlier subscribers. The message is decoded once for
  /// all subscribers of a model type, and each gets a copy of its own. A message that doesn't decode is logged and
  /// answered with one error response, and none of them runs; a handler that throws is logged and answered with an
  /// error response, and the next one still runs. Once the token is reset or destroyed the handler never runs again.
  template <MessageModel Model>
  core::Subscription SubscribeToTask(Handler<Model> handler) {
    return Subscribe(Model::kPayload, std::nullopt, Decoding(std::move(handler)));
  }

  template <MessageModel Model, class Owner>
  core::Subscription SubscribeToTask(Owner* owner, void (Owner::*method)(const Model&, const RequestId&)) {
    return SubscribeToTask<Model>(std::bind_front(method, owner));
  }

  /// Hears only the messages that carry `task_id`, and before the general subscribers do.
  template <MessageModel Model>
  core::Subscription SubscribeToTask(std::string task_id, Handler<Model> handler) {
    return Subscribe(Model::kPayload, std::move(task_id), Decoding(std::move(handler)));
  }

  /// Ends a subscription from the next message on: unlike resetting the token, it lets the handler still run for the
  /// message being dispatched, as long as the token lives. Any other token is left alone.
  void UnSubscribeToTask(const core::Subscription& subscription);

  /// Sends a request or an event without waiting for an answer. An empty id is replaced by a new one.
  template <MessageModel Model>
  void SendRequestToNative(const Model& model, std::string request_id = {}) {
    SendMessageToNative(Model::kPayload, TableWriter::FillFrom(model), std::move(request_id));
  }

  /// Answers the request that arrived under `id`. Throws `core::ArgumentError` when it had none.
  template <MessageModel Model>
  void SendResponseToNative(const Model& model, const RequestId& id) {
    SendResponse(Model::kPayload, TableWriter::FillFrom(model), id);
  }

  /// Sends a request and waits for the response that carries its id. Only the token ends the wait early: there is no
  /// time-out, and an error response from the host doesn't count as an answer.
  template <MessageModel Request, MessageModel Response = typename Request::Response>
  tasks::Task<Response> SendRequestToNativeAsync(Request request, tasks::CancellationToken token) {
    const std::string id = NewRequestId();
    std::optional<Response> response;
    const core::Subscription answer =
        SubscribeToTask<Response>(id, [&response](const Response& model, const RequestId&) { response = model; });
    SendRequestToNative(request, id);
    co_await tasks::WaitUntil([&response] { return response.has_value(); }, token);
    co_return std::move(*response);
  }

  /// Dispatches a message at once, as if the host had sent it under a new id. Answers to it do go to the host.
  template <MessageModel Model>
  void SimulateIncomingMessage(const Model& model) {
    Simulate(Model::kPayload, TableWriter::FillFrom(model));
  }

  /// Hands a finished envelope to the host. Throws before `Initialize` and after `Dispose`.
  void SendEventMessageBytes(std::span<const uint8_t> envelope);

  /// The most bytes that one envelope may hold.
  static constexpr int32_t kMaxEnvelopeBytes = 64 << 20;

  /// Queues a copy of one envelope, from any thread. The queue belongs to the process, not to an instance. The call
  /// waits while another thread is dispatching. An envelope whose root, kind or id can't be read is logged and dropped
  /// here; one that finds the queue full is logged and answered with an error response when it has an id. Returns why
  /// the envelope was dropped or refused, or nothing once it is queued.
  static std::optional<std::string> ReceiveFlatBufferBytes(const uint8_t* raw_bytes, int32_t length);

  /// The same for the host's other entry points: `read` fetches the bytes, and the log line names `entry_point`.
  static std::optional<std::string> Receive(std::string_view entry_point,
                                            const std::function<std::vector<uint8_t>()>& read);

  /// Drops every queued envelope and refuses new ones until `StartReceiving`. A process that runs one client after
  /// another stops between them, so that nothing meant for one client reaches the next. The queue starts receiving.
  static void StopReceiving();
  static void StartReceiving();

 private:
  /// A decoded model, shared by the subscribers of its type while one envelope is dispatched.
  using Decoded = std::shared_ptr<const void>;
  /// Decodes a payload into one model type, and runs a handler on a copy of such a model.
  struct TableHandler {
    std::type_index ModelType;
    std::function<Decoded(const TableView&)> Decode;
    std::function<void(const void*, const RequestId&)> Handle;
  };
  struct Subscriber;
  struct Release;
  using Subscribers = std::vector<std::shared_ptr<Subscriber>>;

  template <class Model>
  static TableHandler Decoding(Handler<Model> handler) {
    return {typeid(Model),
            [](const TableView& table) -> Decoded {
              auto model = std::make_shared<Model>();
              model->FromFlatBuffer(table);
              return model;
            },
            [handler = std::move(handler)](const void* decoded, const RequestId& id) {
              // Each subscriber gets a model of its own, so none sees what another changed.
              const Model model = *static_cast<const Model*>(decoded);
              handler(model, id);
            }};
  }

  static std::string NewRequestId();
  static std::optional<TableView> GetMessageObject(MessagePayload kind, const MessageEnvelope& envelope);

  core::Subscription Subscribe(MessagePayload kind, std::optional<std::string> task_id, TableHandler handler);
  Subscribers SubscribersOf(MessagePayload kind, const std::optional<std::string>& task_id) const;
  void ProcessMessage(const MessageEnvelope& envelope);
  void Simulate(MessagePayload kind, const TableWriter::Fill& payload);
  void SendMessageToNative(MessagePayload kind, const TableWriter::Fill& payload, std::string request_id);
  void SendResponse(MessagePayload kind, const TableWriter::Fill& payload, const RequestId& id);
  void SendErrorToNative(const std::string& failure, const RequestId& id);
  /// Answers a failure when its envelope has an id, or else logs it unless `logged`; never throws.
  void ReportFailure(const std::string& failure, const RequestId& id, bool logged);

  HostCommunicator* host_ = nullptr;
  /// `host_` between `Initialize` and `Dispose`; senders on other threads read it.
  std::atomic<HostCommunicator*> communicator_ = nullptr;
  /// In subscription order. Shared, because tokens may outlive the bridge.
  std::shared_ptr<Subscribers> subscribers_;
};

// The two steps of the handshake. Each passes the request to its listeners and then answers `OK`; a listener that
// throws turns the answer into an error response. Neither checks nor keeps the configuration.

/// Receives the build type.
class EngineConfigRequestHandler final : public di::IInitializable, public di::IDisposable {
 public:
  core::Signal<const FBSetEngineConfigRequest&> OnEngineConfigRequest;

  static void Describe(di::Dependencies<EngineConfigRequestHandler>& needs) {
    needs.Injected(&EngineConfigRequestHandler::bridge_);
  }
  void Initialize() override;
  void Dispose() override { subscription_.Reset(); }

 private:
  void OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request, const RequestId& id);

  KestryBridgeSystem* bridge_ = nullptr;
  core::Subscription subscription_;
};

/// Receives the realtime application to connect to.
class SimAppConfigRequestHandler final : public di::IInitializable, public di::IDisposable {
 public:
  core::Signal<const FBSetSimAppConfigRequest&> OnSetSimAppConfigRequest;

  static void Describe(di::Dependencies<SimAppConfigRequestHandler>& needs) {
    needs.Injected(&SimAppConfigRequestHandler::bridge_);
  }
  void Initialize() override;
  void Dispose() override { subscription_.Reset(); }

 private:
  void OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& request, const RequestId& id);

  KestryBridgeSystem* bridge_ = nullptr;
  core::Subscription subscription_;
};

}  // namespace tandemere::client
