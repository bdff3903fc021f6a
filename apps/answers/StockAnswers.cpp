/*
 * Turns a request that the client sent into the finished bytes of its response, or into nothing
 * when no answer is due. AnswerTo picks the response by payload kind and builds it in a builder of
 * its own, and Finish wraps it in an envelope that carries the request's id. The two image
 * requests work together through latest_by_album_: a save fills an album's entry, and a later
 * request for the latest image reads it.
 */
#include "apps/answers/StockAnswers.h"

#include "schemas/envelope_generated.h"

namespace tandemere::host {
namespace {

namespace token = v1::authentication::request_kestry_token;
namespace variant = v1::experiments::request_variant;
namespace state = v1::permissions::request_permission_state;
namespace save = v1::platform::request_save_image;
namespace latest = v1::platform::request_get_latest_image;

/// Finishes the buffer with an envelope around `payload` that answers `request`.
template <class Response>
std::vector<uint8_t> Finish(flatbuffers::FlatBufferBuilder& builder, const v1::MessageEnvelope& request,
                            flatbuffers::Offset<Response> payload) {
  // The response repeats the request's id, which ties the two together. The id is made before the
  // envelope's table is begun, since a FlatBufferBuilder can't create one object inside another.
  const auto id = v1::common::CreateId(builder, builder.CreateString(request.associated_request_id()->uuidString()));
  const v1::MessagePayload kind = v1::MessagePayloadTraits<Response>::enum_value;
  builder.Finish(v1::CreateMessageEnvelope(builder, kind, payload.Union(), id, v1::MessageType::Response));
  // Copied out, because the builder owns the buffer and ends with the call to AnswerTo.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace

std::optional<std::vector<uint8_t>> StockAnswers::AnswerTo(std::span<const uint8_t> envelope) {
  if (!Enabled) return std::nullopt;
  // This is a view into the caller's bytes, so whatever must outlast the call has to be copied.
  const v1::MessageEnvelope& request = *v1::GetMessageEnvelope(envelope.data());
  flatbuffers::FlatBufferBuilder builder;
  const auto answer = [&](auto payload) { return Finish(builder, request, payload); };

  switch (request.payload_type()) {
    case v1::MessagePayload::authentication_request_kestry_token_Request:
      if (!token_) return answer(token::CreateResponse(builder, token::Result::Error));
      return answer(token::CreateResponseDirect(builder, token::Result::OK, token_->c_str()));
    case v1::MessagePayload::experiments_request_variant_Request:
      return answer(variant::CreateResponseDirect(builder, variant::Result::OK, "on"));
    case v1::MessagePayload::permissions_request_permission_state_Request:
      return answer(state::CreateResponse(builder, state::Result::OK, v1::permissions::PermissionState::Granted));
    case v1::MessagePayload::permissions_request_permission_Request:
      return answer(v1::permissions::request_permission::CreateResponse(builder));
    case v1::MessagePayload::sharing_request_share_image_Request:
      return answer(v1::sharing::request_share_image::CreateResponse(builder));
    case v1::MessagePayload::platform_request_save_image_Request: {
      const save::Request& saving = *request.payload_as<save::Request>();
      const v1::common::Image& image = *saving.image();
      Picture picture{static_cast<int8_t>(image.image_type()), {image.data()->begin(), image.data()->end()}};
      // Store is asked before the map changes, so after a failed save the album still gives its
      // previous picture. Without a Store, pictures are kept in memory alone.
      if (Store && !Store(picture)) return answer(save::CreateResponse(builder, save::Result::Error));
      // GetString gives an empty string for a missing name, so requests that name no directory
      // share one album.
      latest_by_album_[flatbuffers::GetString(saving.directory_name())] = std::move(picture);
      return answer(save::CreateResponse(builder));
    }
    case v1::MessagePayload::platform_request_get_latest_image_Request: {
      const std::string album = flatbuffers::GetString(request.payload_as<latest::Request>()->directory_name());
      // Looked up first, because the operator[] below would add an empty picture for an unknown
      // album.
      if (!latest_by_album_.contains(album)) return answer(latest::CreateResponse(builder, latest::Result::Error));
      const auto& [type, bytes] = latest_by_album_[album];
      const auto image = v1::common::CreateImageDirect(builder, static_cast<v1::common::ImageType>(type), &bytes);
      return answer(latest::CreateResponse(builder, latest::Result::OK, image));
    }
    default: return std::nullopt;
  }
}

}  // namespace tandemere::host
