#pragma once

#include <map>
#include <string>
#include <vector>

namespace tandemere::content_mapping {

/// One wearable item under all its names. The metagame id is its id in the host's catalogue.
struct MappingItem {
  std::string MetagameName;
  std::string MetagameId;
  std::string SkinName;
  std::string SkinId;
  /// Its model id in the older avatar model; empty when that has no such model.
  std::string OldSkinId;
};

/// Builds the client's content-mapping table from the content builder's metadata files and the catalogue's result file.
class ContentMapping {
 public:
  /// Makes one item of each metadata file, in order of path. A file without its ids is logged, and listed all the same.
  /// Throws when the folder is missing, or a file can't be read.
  void PopulateFromJSON();
  /// Fills both maps from the items. Throws when two items share an id.
  void PopulateDictionaries();
  void DisposeDictionaries();
  /// The items as the text of "IDMappingTable".
  std::string GenerateNewFormatJSON() const;

  /// A JSON object whose "items" give each catalogue "id" its older "skin_id".
  std::string AbsolutePathResultJSON;
  /// Searched at every depth for files called `FileName`.
  std::string AbsolutePathContentBuilder;
  std::string FileName = "metadata.json";

  std::vector<MappingItem> MappingItems;
  std::map<std::string, MappingItem> MetagameIdToMappedItem;
  std::map<std::string, MappingItem> SkinIdToMappedItem;
};

}  // namespace tandemere::content_mapping
