/*
 * Joins the metadata files of a folder tree with the catalogue's result file and prints the
 * outcome as JSON. PopulateFromJSON fills the item list, and the other steps work from that list:
 * PopulateDictionaries indexes it and serves as the check for repeated ids, while
 * GenerateNewFormatJSON needs only the list. The maps hold copies, so they have to be filled again
 * after the list changes.
 */
#include "tools/content-mapping/Mapping/ContentMapping.h"

#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace tandemere::content_mapping {
namespace {

using core::Format;
using core::Log;
using core::Node;

/// Empty when the member is missing or null.
std::string TextOf(const Node& object, std::string_view key) {
  const std::optional<Node> member = object.Find(key);
  return member && !member->IsNull() ? member->AsText() : std::string();
}

/// By metagame id; of several result elements with one id the first counts.
std::map<std::string, std::string> ReadOldSkinIds(const std::string& result_file) {
  // try_emplace leaves an existing entry alone, which is what makes the first element win.
  std::map<std::string, std::string> old_skin_ids;
  for (const Node& element : Node::Load(result_file)["items"].Items())
    old_skin_ids.try_emplace(TextOf(element, "id"), TextOf(element, "skin_id"));
  return old_skin_ids;
}

// The names may be absent without a word, but an absent, null or empty id is logged as an error.
// The item is returned either way, with that id empty.
MappingItem ReadMetadata(const std::string& path) {
  const Node metadata = Node::Load(path);
  const auto expected = [&](std::string_view key) {
    std::string text = TextOf(metadata, key);
    if (text.empty()) Log::Error(Format("[ContentMapping] \"{0}\" key missing on \" {1} \" !", key, path));
    return text;
  };
  MappingItem item{.MetagameName = TextOf(metadata, "metagame_name"), .SkinName = TextOf(metadata, "skin_name")};
  item.SkinId = expected("skin_id");
  item.MetagameId = expected("metagame_id");
  return item;
}

void AddUnique(std::map<std::string, MappingItem>& map, const std::string& id, const MappingItem& item) {
  // An empty id counts like any other, so two items that both lack one clash here.
  if (!map.try_emplace(id, item).second) throw core::ContentError(Format("Two items have the id \"{0}\".", id));
}

}  // namespace

void ContentMapping::PopulateFromJSON() {
  // Cleared before anything can throw, so a failed run leaves no items of an earlier one, and a
  // second run doesn't add to the first. The maps go too, as their copies would be out of date.
  MappingItems.clear();
  DisposeDictionaries();
  if (!std::filesystem::is_directory(AbsolutePathContentBuilder))
    throw core::FileError("There is no folder " + AbsolutePathContentBuilder);

  const std::map<std::string, std::string> old_skin_ids = ReadOldSkinIds(AbsolutePathResultJSON);
  for (const std::string& file : core::ListFiles(AbsolutePathContentBuilder)) {
    // Compares the whole file name, so old-metadata.json isn't taken for metadata.json.
    if (std::filesystem::path(file).filename() != FileName) continue;
    // The reference holds only until the next emplace_back, so it mustn't be kept beyond this
    // round.
    MappingItem& item = MappingItems.emplace_back(ReadMetadata(core::JoinPath(AbsolutePathContentBuilder, file)));
    // An item unknown to the result file keeps an empty OldSkinId.
    if (const auto old = old_skin_ids.find(item.MetagameId); old != old_skin_ids.end()) item.OldSkinId = old->second;
  }
  Log::Info(Format("[ContentMapping] Population complete! ({0} elements found)", MappingItems.size()));
}

// Stops at the first clash and leaves the maps partly filled: with a repeated skin id, the item is
// already in the metagame map.
void ContentMapping::PopulateDictionaries() {
  DisposeDictionaries();
  for (const MappingItem& item : MappingItems) {
    AddUnique(MetagameIdToMappedItem, item.MetagameId, item);
    AddUnique(SkinIdToMappedItem, item.SkinId, item);
  }
}

void ContentMapping::DisposeDictionaries() {
  MetagameIdToMappedItem.clear();
  SkinIdToMappedItem.clear();
}

std::string ContentMapping::GenerateNewFormatJSON() const {
  std::string items;
  for (const MappingItem& item : MappingItems) {
    if (!items.empty()) items += ',';
    // Doubled braces stand for single ones in the output. QuoteJson adds the quotes and escapes,
    // so the placeholders have none.
    items += Format(R"({{"id":{0},"old_skin_id":{1},"skin_id":{2}}})", core::QuoteJson(item.MetagameId),
                    core::QuoteJson(item.OldSkinId), core::QuoteJson(item.SkinId));
  }
  return "{\"items\" : [" + items + "]}";
}

}  // namespace tandemere::content_mapping
