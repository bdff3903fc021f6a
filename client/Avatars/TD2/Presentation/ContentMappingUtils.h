#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandemere::client {

/// Translates between the three names of a wearable item: its id in the host's catalogue, its skin's GUID, and its
/// model id in the older avatar model (the old skin id). The first lookup loads the table.
class ContentMappingUtils {
 public:
  static constexpr std::string_view SKIN_TO_SKIN_ID_FILE_NAME = "IDMappingTable";

  static std::optional<std::string> TryGetSkinIDFromID(std::string_view id);
  static std::optional<std::string> TryGetIDFromSkinID(std::string_view skin_id);
  /// Empty text for an item that the older model lacks.
  static std::optional<std::string> TryGetOldSkinIDFromSkinID(std::string_view skin_id);
  static std::optional<std::string> TryGetSkinIDFromOldSkinID(std::string_view old_skin_id);

  static bool IsInitialized();
  /// Loads the table anew. A repeated id throws, and what came before it stays loaded.
  static void Initialize();
};

}  // namespace tandemere::client
