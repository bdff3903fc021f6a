/*
 * Translates item names through four maps filled from one JSON table. The maps live in an engine
 * module, so they go with the engine whose content they came from. Each lookup goes through
 * LookUp, which loads the table if there is none yet, and Initialize can be called to replace it.
 * An unknown name gives no value rather than an error.
 */
#include "client/Avatars/TD2/Presentation/ContentMappingUtils.h"

#include "client/Prelude.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

using IdMap = std::map<std::string, std::string, std::less<>>;

struct Maps {
  IdMap IdToSkinId;
  IdMap SkinIdToId;
  IdMap SkinIdToOldSkinId;
  IdMap OldSkinIdToSkinId;
};

/// Keeps the table with the engine whose content it came from.
struct ContentMappingState final : Module {
  explicit ContentMappingState(Engine&) {}

  std::optional<Maps> Table;
};

std::optional<Maps>& Table() { return Engine::Current().Get<ContentMappingState>().Table; }

// try_emplace leaves an existing entry alone and reports the clash, so a repeated key fails the
// load instead of silently replacing the earlier item.
void Add(IdMap& map, const Node& key, const Node& value) {
  if (!map.try_emplace(key.AsText(), value.AsText()).second) key.Fail("another item has the same value");
}

std::optional<std::string> LookUp(IdMap Maps::*which, std::string_view key) {
  if (!ContentMappingUtils::IsInitialized()) ContentMappingUtils::Initialize();
  // The map is chosen by member pointer only after loading, since before that there is no table to
  // point into.
  const IdMap& map = (*Table()).*which;
  const auto entry = map.find(key);
  if (entry == map.end()) return std::nullopt;
  // Returned as a copy, so it outlives a later Initialize that drops the maps.
  return entry->second;
}

}  // namespace

std::optional<std::string> ContentMappingUtils::TryGetSkinIDFromID(std::string_view id) {
  return LookUp(&Maps::IdToSkinId, id);
}

std::optional<std::string> ContentMappingUtils::TryGetIDFromSkinID(std::string_view skin_id) {
  return LookUp(&Maps::SkinIdToId, skin_id);
}

std::optional<std::string> ContentMappingUtils::TryGetOldSkinIDFromSkinID(std::string_view skin_id) {
  return LookUp(&Maps::SkinIdToOldSkinId, skin_id);
}

std::optional<std::string> ContentMappingUtils::TryGetSkinIDFromOldSkinID(std::string_view old_skin_id) {
  return LookUp(&Maps::OldSkinIdToSkinId, old_skin_id);
}

bool ContentMappingUtils::IsInitialized() { return Table().has_value(); }

void ContentMappingUtils::Initialize() {
  // This drops the old table and makes IsInitialized true before anything is read. If an item then
  // fails, later lookups use the part that was loaded and do not try again.
  Maps& maps = Table().emplace();
  const Node table = Engine::Current().Content().Json(Format("presentation/{0}.json", SKIN_TO_SKIN_ID_FILE_NAME));
  for (const Node& item : table["items"].Items()) {
    const Node id = item["id"];
    const Node skin_id = item["skin_id"];
    const Node old_skin_id = item["old_skin_id"];
    Add(maps.IdToSkinId, id, skin_id);
    Add(maps.SkinIdToId, skin_id, id);
    // This cannot clash, because the line before has already refused a repeated skin id.
    Add(maps.SkinIdToOldSkinId, skin_id, old_skin_id);
    // Several items may have no old id. As keys they would all be the same empty text, and the
    // second would fail the load.
    if (!old_skin_id.AsText().empty()) Add(maps.OldSkinIdToSkinId, old_skin_id, skin_id);
  }
}

}  // namespace tandemere::client
