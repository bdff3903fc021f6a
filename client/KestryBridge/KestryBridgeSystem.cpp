#include "client/KestryBridge/KestryBridgeSystem.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <utility>

#include "client/KestryBridge/BridgeInstallers.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Shell/Logging/Log.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/engine/scene/Engine.h"
#include "schemas/envelope_generated.h"

namespace tandemere::client {
namespace {

/// The envelopes that wait for the next drain. The lock is re-entrant because a subscriber's answer may make the host
/// deliver another envelope on the draining thread.
struct InboundQueue {
  std::recursive_mutex Mutex;
  std::deque<MessageEnvelope> MessageEnvelopes;
  bool Receiving = true;
  /// The host of the running bridge, which answers the envelopes that find the queue full.
  HostCommunicator* Host = nullptr;
  /// Whether the queue has refused an envelope since it last drained, so that a long stop logs one line.
  bool Refusing = false;
};

/// Never destroyed: a host thread may still deliver while the process exits.
InboundQueue& Inbound() {
  static auto& queue = *new InboundQueue;
  return queue;
}

/// Runs an action and returns the full text of whatever it throws.
template <class Action>
std::optional<std::string> FailureOf(const Action& action) {
  try {
    action();
    return std::nullopt;
  } catch (const std::exception& error) {
    return core::Describe(error);
  } catch (...) {
    return "Unknown exception";
  }
}

void RequireEnvelopeSize(size_t length) {
  if (length > KestryBridgeSystem::kMaxEnvelopeBytes) {
    throw core::ArgumentError(core::Format("An envelope of {0} bytes is longer than the {1} that one may hold", length,
                                           KestryBridgeSystem::kMaxEnvelopeBytes));
  }
}

/// Why an envelope that finds the inbound queue full is refused. Formatted once, not for every envelope received.
const std::string& RefusalReason() {
  static const std::string reason = core::Format("The client's inbound queue is full: {0} envelopes wait for a frame",
                                                 KestryBridgeSystem::kInboundQueueLimit);
  return reason;
}

/// Whether this thread is inside the answer to a refused envelope.
thread_local bool answering_refusal = false;

}  // namespace

struct KestryBridgeSystem::Subscriber {
  MessagePayload Kind;
  /// Absent for a general subscriber.
  std::optional<std::string> TaskId;
  TableHandler Handle;
  /// Whether the token, and so the handler's owner, still exists.
  bool Owned = true;
};

/// What a subscription's token does when it goes.
struct KestryBridgeSystem::Release {
  std::weak_ptr<Subscribers> List;
  std::shared_ptr<Subscriber> Entry;

  void operator()() const {
    Entry->Owned = false;
    if (const auto list = List.lock()) std::erase(*list, Entry);
  }
};

KestryBridgeSystem::KestryBridgeSystem() : subscribers_(std::make_shared<Subscribers>()) {}

KestryBridgeSystem::~KestryBridgeSystem() = default;

void KestryBridgeSystem::Describe(di::Dependencies<KestryBridgeSystem>& fields) {
  fields.Injected(&KestryBridgeSystem::host_);
}

void KestryBridgeSystem::Initialize() {
  host_->Connect();
  communicator_ = host_;
  const std::lock_guard lock(Inbound().Mutex);
  Inbound().Host = host_;
}

void KestryBridgeSystem::Dispose() {
  communicator_ = nullptr;
  const std::lock_guard lock(Inbound().Mutex);
  if (Inbound().Host == host_) Inbound().Host = nullptr;
}

std::optional<std::string> KestryBridgeSystem::ReceiveFlatBufferBytes(const uint8_t* raw_bytes, int32_t length) {
  return Receive("ReceiveFlatBufferBytes", [raw_bytes, length] {
    if (raw_bytes == nullptr || length < 0) throw core::ArgumentError("The bytes are null or their length is negative");
    // Before the copy, which would cost as much as the envelope is long.
    RequireEnvelopeSize(static_cast<size_t>(length));
    return std::vector(raw_bytes, raw_bytes + length);
  });
}

std::optional<std::string> KestryBridgeSystem::Receive(std::string_view entry_point,
                                                       const std::function<std::vector<uint8_t>()>& read) {
  const CallSite site{__FILE__, entry_point};
  bool refused = false;
  bool first_refusal = false;
  std::optional<std::string> unanswered;
  auto failure = FailureOf([&] {
    std::vector<uint8_t> bytes = read();
    RequireEnvelopeSize(bytes.size());
    MessageEnvelope envelope(std::move(bytes));
    const std::lock_guard lock(Inbound().Mutex);
    InboundQueue& inbound = Inbound();
    if (!inbound.Receiving) throw core::InvalidOperationError("No client is running to receive the envelope");
    if (inbound.MessageEnvelopes.size() < kInboundQueueLimit) {
      inbound.MessageEnvelopes.push_back(std::move(envelope));
      return;
    }
    refused = true;
    first_refusal = !std::exchange(inbound.Refusing, true);
    // Answered under the lock, which keeps the host from going while it is used. A host that delivers again from
    // inside that answer is refused without one, or a host that echoes what it gets would never return.
    const RequestId& id = envelope.AssociatedRequestId();
    if (inbound.Host == nullptr || !id || answering_refusal) return;
    answering_refusal = true;
    unanswered = FailureOf([&] {
      const FBErrorResponse refusal{RefusalReason()};
      inbound.Host->Send(MessageEnvelope::Write(FBErrorResponse::kPayload, MessageType::Response,
                                                TableWriter::FillFrom(refusal), id->Value.value_or("")));
    });
    answering_refusal = false;
  });
  if (failure) {
    TD_LOG_FROM(site, LogType::Error, "Engine Had an error when receiving flatbuffer {0}", *failure);
    return failure;
  }
  if (!refused) return std::nullopt;
  if (first_refusal) {
    TD_LOG_FROM(site, LogType::Error, "The inbound queue holds {0} envelopes; refusing more until the next frame",
                kInboundQueueLimit);
  }
  if (unanswered) TD_LOG_FROM(site, LogType::Error, "A refused envelope could not be answered: {0}", *unanswered);
  return RefusalReason();
}

void KestryBridgeSystem::StopReceiving() {
  const std::lock_guard lock(Inbound().Mutex);
  Inbound().Receiving = false;
  Inbound().Refusing = false;
  Inbound().MessageEnvelopes.clear();
}

void KestryBridgeSystem::StartReceiving() {
  const std::lock_guard lock(Inbound().Mutex);
  Inbound().Receiving = true;
}

void KestryBridgeSystem::Tick() {
  const std::lock_guard lock(Inbound().Mutex);
  std::deque<MessageEnvelope>& queue = Inbound().MessageEnvelopes;
  while (!queue.empty()) {
    const MessageEnvelope envelope = std::move(queue.front());
    queue.pop_front();
    try {
      ProcessMessage(envelope);
    } catch (const std::exception& undecodable) {
      ReportFailure(core::Describe(undecodable), envelope.AssociatedRequestId(), false);
    }
  }
  Inbound().Refusing = false;
}

std::optional<TableView> KestryBridgeSystem::GetMessageObject(MessagePayload kind, const MessageEnvelope& envelope) {
  if (kind == MessagePayload::NONE) return std::nullopt;
  if (!IsDecodable(kind)) {
    throw core::OutOfRangeError(core::Format("The client does not decode \"payload\" {0}", PayloadName(kind)));
  }
  return envelope.Payload();
}

void KestryBridgeSystem::ProcessMessage(const MessageEnvelope& envelope) {
  const MessagePayload kind = envelope.PayloadType();
  const std::optional<TableView> payload = GetMessageObject(kind, envelope);
  if (!payload) return;
  const RequestId& id = envelope.AssociatedRequestId();

  // Each model type is decoded once, by its first subscriber, and a payload that doesn't decode is answered once: the
  // subscribers after that one skip it.
  std::vector<std::pair<std::type_index, Decoded>> models;

  const auto dispatch = [&](const std::optional<std::string>& task_id) {
    const auto report = [&](const std::string& failure) {
      if (task_id) {
        TD_LOG_ERROR("There was an exception in a Bridge ID Task Subscriber for {0}:{1} {2}", PayloadName(kind),
                     *task_id, failure);
      } else {
        TD_LOG_ERROR("There was an exception in a Bridge Task Subscriber for {0} {1}", PayloadName(kind), failure);
      }
      ReportFailure(failure, id, true);
    };
    // The list is a copy, so handlers may subscribe and unsubscribe as they run.
    for (const auto& subscriber : SubscribersOf(kind, task_id)) {
      if (!subscriber->Owned) continue;
      const TableHandler& handler = subscriber->Handle;
      auto model = std::ranges::find(models, handler.ModelType, &std::pair<std::type_index, Decoded>::first);
      if (model == models.end()) {
        Decoded decoded;
        const auto failure = FailureOf([&] { decoded = handler.Decode(*payload); });
        model = models.emplace(models.end(), handler.ModelType, std::move(decoded));
        if (failure) report(*failure);
      }
      if (!model->second) continue;
      const auto failure = FailureOf([&] { handler.Handle(model->second.get(), id); });
      if (failure) report(*failure);
    }
  };
  if (id && id->Value) dispatch(id->Value);
  dispatch(std::nullopt);
}

void KestryBridgeSystem::Simulate(MessagePayload kind, const TableWriter::Fill& payload) {
  ProcessMessage(MessageEnvelope(MessageEnvelope::Write(kind, MessageType::Request, payload, NewRequestId())));
}

core::Subscription KestryBridgeSystem::Subscribe(MessagePayload kind, std::optional<std::string> task_id,
                                                 TableHandler handler) {
  subscribers_->push_back(std::make_shared<Subscriber>(Subscriber{kind, std::move(task_id), std::move(handler)}));
  return core::Subscription(Release{subscribers_, subscribers_->back()});
}

void KestryBridgeSystem::UnSubscribeToTask(const core::Subscription& subscription) {
  if (const auto* release = subscription.Target<Release>()) std::erase(*subscribers_, release->Entry);
}

KestryBridgeSystem::Subscribers KestryBridgeSystem::SubscribersOf(MessagePayload kind,
                                                                  const std::optional<std::string>& task_id) const {
  Subscribers matching;
  for (const auto& subscriber : *subscribers_) {
    if (subscriber->Kind == kind && subscriber->TaskId == task_id) matching.push_back(subscriber);
  }
  return matching;
}

std::string KestryBridgeSystem::NewRequestId() { return core::Guid::New().ToString(); }

void KestryBridgeSystem::SendMessageToNative(MessagePayload kind, const TableWriter::Fill& payload,
                                             std::string request_id) {
  if (request_id.empty()) request_id = NewRequestId();
  SendEventMessageBytes(MessageEnvelope::Write(kind, MessageTypeOf(kind), payload, request_id));
}

void KestryBridgeSystem::SendResponse(MessagePayload kind, const TableWriter::Fill& payload, const RequestId& id) {
  if (!id) {
    throw core::ArgumentError(
        core::Format("Sending a response with no ID! {0} {1}", PayloadName(kind), MessageTypeOf(kind)));
  }
  SendMessageToNative(kind, payload, id->Value.value_or(""));
}

void KestryBridgeSystem::SendErrorToNative(const std::string& failure, const RequestId& id) {
  SendResponseToNative(FBErrorResponse{failure}, id);
}

void KestryBridgeSystem::ReportFailure(const std::string& failure, const RequestId& id, bool logged) {
  if (!id) {
    // Nothing can carry an answer; one line is all the host hears of it.
    if (!logged) TD_LOG_ERROR("A message without a request id failed and cannot be answered: {0}", failure);
    return;
  }
  const auto unsent = FailureOf([&] { SendErrorToNative(failure, id); });
  if (unsent) TD_LOG_ERROR("The error response could not be sent: {0}", *unsent);
}

void KestryBridgeSystem::SendEventMessageBytes(std::span<const uint8_t> envelope) {
  core::Require(communicator_.load(), "host communicator").Send(envelope);
}

void EngineConfigRequestHandler::Initialize() {
  subscription_ = bridge_->SubscribeToTask(this, &EngineConfigRequestHandler::OnSetEngineConfigRequestReceived);
}

void EngineConfigRequestHandler::OnSetEngineConfigRequestReceived(const FBSetEngineConfigRequest& request,
                                                                  const RequestId& id) {
  OnEngineConfigRequest.Raise(request);
  bridge_->SendResponseToNative(FBSetEngineConfigResponse{}, id);
}

void SimAppConfigRequestHandler::Initialize() {
  subscription_ = bridge_->SubscribeToTask(this, &SimAppConfigRequestHandler::OnSetSimAppConfigRequestReceived);
}

void SimAppConfigRequestHandler::OnSetSimAppConfigRequestReceived(const FBSetSimAppConfigRequest& request,
                                                                  const RequestId& id) {
  OnSetSimAppConfigRequest.Raise(request);
  bridge_->SendResponseToNative(FBSetSimAppConfigResponse{}, id);
}

void KestryBridgeInstaller::Install(di::Container& container) {
  container.Bind<KestryBridgeSystem>().WithInterfaces().Eager();
  container.Bind<EngineConfigRequestHandler>().WithInterfaces().Eager();
  container.Bind<SimAppConfigRequestHandler>().WithInterfaces().Eager();
}

void NativeInstaller::Install(di::Container& container) {
  container.Bind<NativeImageGallery>().Eager();
  container.Bind<PermissionsManager>().Eager();
  container.Bind<PhotosHelper>().Eager();
  container.Bind<ShareHelper>().Eager();
  container.Bind<ExperimentManager>().Eager();
}

void AnalyticsSystemInstaller::Install(di::Container& container) { container.Bind<AnalyticsSystem>().Eager(); }

void RegisterKestryBridge(engine::Engine& engine) {
  engine.Register<KestryBridgeInstaller, NativeInstaller, AnalyticsSystemInstaller>();
}

namespace {

struct KindRange {
  int First;
  int Last;
};

/// Kinds that only the client sends, the party answers among them, and the unused reset of a room.
constexpr std::array<KindRange, 5> kRefusedKinds{{{43, 48}, {63, 66}, {72, 76}, {79, 79}, {90, 91}}};

bool IsKnown(MessagePayload kind) { return static_cast<v1::MessagePayload>(kind) <= v1::MessagePayload::MAX; }

}  // namespace

std::string PayloadName(MessagePayload kind) {
  if (!IsKnown(kind)) return std::to_string(static_cast<int>(kind));
  return v1::EnumNameMessagePayload(static_cast<v1::MessagePayload>(kind));
}

MessageType MessageTypeOf(MessagePayload kind) {
  const std::string name = PayloadName(kind);
  if (name.ends_with("Event")) return MessageType::Event;
  return name.ends_with("Response") ? MessageType::Response : MessageType::Request;
}

bool IsDecodable(MessagePayload kind) {
  const auto holds_kind = [number = static_cast<int>(kind)](KindRange range) {
    return range.First <= number && number <= range.Last;
  };
  return IsKnown(kind) && std::ranges::none_of(kRefusedKinds, holds_kind);
}

using Wire = v1::MessageEnvelope;

MessageEnvelope::MessageEnvelope(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < sizeof(flatbuffers::uoffset_t)) {
    throw core::OutOfRangeError("The message is too short to hold an envelope");
  }
  const TableView root = Root();
  kind_ = root.Get<MessagePayload>(Wire::VT_PAYLOAD_TYPE);
  id_ = root.Get<RequestId>(Wire::VT_ASSOCIATED_REQUEST_ID);
}

std::vector<uint8_t> MessageEnvelope::Write(MessagePayload kind, MessageType type, const TableWriter::Fill& payload,
                                            const std::string& request_id) {
  return TableWriter::BuildRoot([&](TableWriter& envelope) {
    // Hosts get one fixed layout: the payload is built before the id, while the id's field is added first.
    const TableWriter::TableOffset table = envelope.BuildTable(payload);
    envelope.Write(Wire::VT_ASSOCIATED_REQUEST_ID, FBID(request_id));
    envelope.Write(Wire::VT_PAYLOAD_TYPE, kind);
    envelope.Write(Wire::VT_PAYLOAD, table);
    envelope.Write(Wire::VT_MESSAGE_TYPE, type);
  });
}

TableView MessageEnvelope::Payload() const { return Root().Table(Wire::VT_PAYLOAD); }

}  // namespace tandemere::client
