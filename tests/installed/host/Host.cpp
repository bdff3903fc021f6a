// A host of the installed library: it starts a client without a display, does the handshake with envelopes built by
// the code that flatc generated from the installed schemas, and checks the answers.
#include <tandemere.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "envelope_generated.h"

namespace {

namespace v1 = tandemere::v1;

// The two lists grow together: `Kinds[i]` belongs to `Ids[i]`.
struct Answers {
  std::vector<std::string> Ids;
  std::vector<v1::MessagePayload> Kinds;
};

// The buffer is verified before any field is read, and envelopes other than responses to a request
// are passed over. The id is copied into a string, so nothing here points into `bytes` after the
// return. `user_data` has to be the Answers that main put into the options.
void OnEnvelope(void* user_data, const uint8_t* bytes, int32_t length) {
  flatbuffers::Verifier verifier(bytes, static_cast<size_t>(length));
  if (!v1::VerifyMessageEnvelopeBuffer(verifier)) return;
  const v1::MessageEnvelope* envelope = v1::GetMessageEnvelope(bytes);
  if (envelope->message_type() != v1::MessageType::Response || !envelope->associated_request_id()) return;
  auto& answers = *static_cast<Answers*>(user_data);
  answers.Ids.push_back(envelope->associated_request_id()->uuidString()->str());
  answers.Kinds.push_back(envelope->payload_type());
}

// `build` returns a finished payload, and the id is created next, because FlatBuffers does not
// allow a table to be started inside another one. The builder owns the bytes and frees them when
// this function returns.
template <class Build>
void Send(v1::MessagePayload kind, const char* id, const Build& build) {
  flatbuffers::FlatBufferBuilder builder(1024);
  const flatbuffers::Offset<void> payload = build(builder);
  const auto request_id = v1::common::CreateIdDirect(builder, id);
  builder.Finish(v1::CreateMessageEnvelope(builder, kind, payload, request_id));
  tandemere_receive(builder.GetBufferPointer(), static_cast<int32_t>(builder.GetSize()));
}

}  // namespace

int main() {
  std::printf("header %s, library %s\n", TANDEMERE_VERSION_STRING, tandemere_version());
  // The macro comes from the header at compile time and the function from the library at run time,
  // so a mismatch shows that the two come from different installs.
  if (std::strcmp(TANDEMERE_VERSION_STRING, tandemere_version()) != 0) return 1;

  // The client holds a pointer to this, so it must outlive the client, which is destroyed further
  // down.
  Answers answers;
  TandemereOptions options{};
  options.width = 64;
  options.height = 64;
  options.display = TANDEMERE_DISPLAY_NONE;
  options.send = &OnEnvelope;
  options.user_data = &answers;
  TandemereClient* client = tandemere_create(&options);
  if (client == nullptr) {
    std::fprintf(stderr, "The client did not start: %s\n", tandemere_last_error());
    return 1;
  }

  Send(v1::MessagePayload::tandemere_v1_config_set_engine_config_Request, "engine", [](auto& builder) {
    return v1::config::set_engine_config::CreateRequest(builder, v1::config::BuildType::PreDev).Union();
  });
  Send(v1::MessagePayload::config_set_sim_app_config_Request, "app", [](auto& builder) {
    return v1::config::set_sim_app_config::CreateRequestDirect(builder, "installed-host").Union();
  });
  // Gives up after 600 frames. At a rate of 60, each sleep is 1000 / 60 = 16 ms, or about 9.6
  // seconds in all.
  for (int frame = 0; frame < 600 && answers.Ids.size() < 2; ++frame) {
    if (!tandemere_frame(client)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / tandemere_frame_rate(client)));
  }
  tandemere_destroy(client);

  // Order and number count too: "app" before "engine", or a third answer, fails the check, as does
  // a response of any other kind.
  const bool answered = answers.Ids == std::vector<std::string>{"engine", "app"} &&
                        answers.Kinds == std::vector{v1::MessagePayload::tandemere_v1_config_set_engine_config_Response,
                                                     v1::MessagePayload::config_set_sim_app_config_Response};
  std::printf(answered ? "the handshake was answered\n" : "the handshake was not answered\n");
  return answered ? 0 : 1;
}
