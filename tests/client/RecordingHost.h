#pragma once

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::testing_support {

/// A host for tests inside the process: it keeps what the client sends, and queues messages for the next frame.
class RecordingHost final : public client::HostCommunicator {
 public:
  template <class Model>
  struct Message {
    Model Payload;
    std::string Id;
  };

  static void Deliver(const std::vector<uint8_t>& envelope) {
    client::KestryBridgeSystem::ReceiveFlatBufferBytes(envelope.data(), static_cast<int32_t>(envelope.size()));
  }

  template <client::MessageModel Model>
  static void Deliver(const Model& model, const std::string& id = "request") {
    const auto fill = client::TableWriter::FillFrom(model);
    Deliver(client::MessageEnvelope::Write(Model::kPayload, client::MessageTypeOf(Model::kPayload), fill, id));
  }

  void Send(std::span<const uint8_t> envelope) override {
    {
      const std::lock_guard lock(mutex_);
      envelopes_.emplace_back(envelope.begin(), envelope.end());
    }
    if (OnSend) OnSend(envelope);
  }

  /// Runs after each envelope is kept, as a host's own callback would.
  std::function<void(std::span<const uint8_t>)> OnSend;

  /// Every envelope so far, oldest first.
  std::vector<std::vector<uint8_t>> Envelopes() const {
    const std::lock_guard lock(mutex_);
    return envelopes_;
  }

  /// The messages of one kind so far, oldest first.
  template <client::MessageModel Model>
  std::vector<Message<Model>> Sent() const {
    std::vector<Message<Model>> messages;
    for (const std::vector<uint8_t>& bytes : Envelopes()) {
      const client::MessageEnvelope envelope(bytes);
      if (envelope.PayloadType() != Model::kPayload) continue;
      messages.push_back({{}, envelope.AssociatedRequestId().value().ToString()});
      messages.back().Payload.FromFlatBuffer(envelope.Payload());
    }
    return messages;
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    envelopes_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<uint8_t>> envelopes_;
};

}  // namespace tandemere::testing_support
