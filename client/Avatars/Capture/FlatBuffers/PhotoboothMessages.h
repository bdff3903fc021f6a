#pragma once

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// Asks the host to open its photo booth screen.
using FBRequestShowPhotoboothRequest = EmptyMessage<MessagePayload::space_request_show_photobooth_Request>;
using FBRequestShowPhotoboothResponse = ResultMessage<MessagePayload::space_request_show_photobooth_Response>;

/// Asks the host to close its photo booth screen.
using FBRequestDismissPhotoboothRequest = EmptyMessage<MessagePayload::space_request_dismiss_photobooth_Request>;
using FBRequestDismissPhotoboothResponse = ResultMessage<MessagePayload::space_request_dismiss_photobooth_Response>;

}  // namespace tandemere::client
