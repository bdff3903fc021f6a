#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// The space's new name and logo. It is never answered.
struct FBUpdateSpace {
  static constexpr auto kPayload = MessagePayload::space_update_space_metadata_Request;

  std::optional<std::string> DisplayName;  ///< The space's name.
  std::optional<std::string> EmojiLogo;
  std::optional<FBColor> EmojiLogoBackgroundColor;

  TD_MESSAGE_MODEL;
};

}  // namespace tandemere::client
