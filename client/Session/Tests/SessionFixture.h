#pragma once

#include <gmock/gmock.h>

#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A client whose host notes, in words, what it is told about the session.
class SessionFixture : public ::testing::Test {
 protected:
  explicit SessionFixture(EngineSettings settings = {}) : client_(std::move(settings)) {}

  /// Queues a join of a space in the plaza, under the space's name as request id.
  void Ask(const std::string& space, std::string_view map_name = "Clubs_Large") {
    client_.Host.Deliver(RequestFor(space, map_name), space);
  }

  FBJoinSpaceRequest RequestFor(const std::string& space, std::string_view map_name = "Clubs_Large") {
    FBJoinSpaceRequest request = client_.JoinRequest(map_name);
    request.InstanceId = space;
    return request;
  }

  /// Joins, and forgets what the host was told on the way.
  void Enter(const std::string& space, std::string_view map_name = "Clubs_Large") {
    client_.Join(RequestFor(space, map_name));
    client_.Host.Clear();
  }

  /// The answers ("a: OK") and connection states ("a Connected") since the last call, after that much more time.
  std::vector<std::string> Told(double seconds) {
    client_.Engine.RunFor(seconds);
    std::vector<std::string> told;
    for (const std::vector<uint8_t>& bytes : client_.Host.Envelopes()) Note(MessageEnvelope(bytes), told);
    client_.Host.Clear();
    return told;
  }

  testing_support::LogCapture log_;
  testing_support::TestClient client_;
  /// The error text of the latest answer that Told has seen.
  std::string error_;

 private:
  void Note(const MessageEnvelope& envelope, std::vector<std::string>& told) {
    if (envelope.PayloadType() == FBJoinSpaceResponse::kPayload) {
      FBJoinSpaceResponse answer;
      answer.FromFlatBuffer(envelope.Payload());
      told.push_back(Format("{0}: {1}", envelope.AssociatedRequestId(), answer.Result));
      error_ = answer.ErrorMessage.value_or("");
    } else if (envelope.PayloadType() == FBConnectionStatusChanged::kPayload) {
      FBConnectionStatusChanged status;
      status.FromFlatBuffer(envelope.Payload());
      told.push_back(Format("{0} {1}", status.InstanceId.Value.value_or("-"), status.ConnectionState));
    }
  }
};

}  // namespace tandemere::client
