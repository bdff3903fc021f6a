/*
 * Loads assets by path and keeps one shared copy for each type and path. A path may end in
 * `#name`, which picks one member of a file. JSON goes through the reader registered for the type,
 * or through a described class for data assets, and other files through a loader chosen by type
 * and ending. Parsed documents are cached apart from the assets made from them, and labels list
 * paths without loading anything.
 */
#include "platform/engine/assets/Assets.h"

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/engine/render/Image.h"
#include "platform/http/Http.h"

namespace tandemere::engine {

namespace {

using core::Node;
using Cache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>;

// An empty entry marks a load in progress, so an asset that asks for itself, directly or through
// others, is refused instead of recursing without end. `load` must therefore not return null. A
// failed load removes its entry, so that it can be tried again. The iterator stays valid while
// nested loads add entries, as the cache is a map.
template <class Load>
std::shared_ptr<void> Cached(Cache& cache, const std::type_info& type, std::string_view path, Load load) {
  const auto [entry, added] = cache.try_emplace({type, std::string(path)});
  if (!added && !entry->second) throw core::ContentError(core::Format("{0} refers back to itself.", path));
  if (!added) return entry->second;
  try {
    return entry->second = load();
  } catch (...) {
    cache.erase(entry);
    throw;
  }
}

}  // namespace

Assets::Assets(std::string folder) : folder_(std::move(folder)) {}

Assets::~Assets() = default;

std::string_view Assets::WithoutFragment(std::string_view path) { return path.substr(0, path.find('#')); }

// For `clips.json#Slide` this is `Slide`. Without a `#` the start is capped at the path's length,
// which gives an empty view.
std::string_view Assets::Fragment(std::string_view path) {
  return path.substr(std::min(WithoutFragment(path).size() + 1, path.size()));
}

std::string Assets::FullPath(std::string_view path) const { return core::JoinPath(folder_, WithoutFragment(path)); }

// Looks at the file only: a path whose fragment names no member still counts as existing.
bool Assets::Exists(std::string_view path) const {
  return documents_.contains(WithoutFragment(path)) || core::FileExists(FullPath(path));
}

// Each file is read and parsed once, however many of its members are asked for. `Clear` drops
// assets but not these documents, so a later load doesn't see changes on disk.
Node Assets::Json(std::string_view path) {
  const std::string file(WithoutFragment(path));
  auto document = documents_.find(file);
  if (document == documents_.end())
    document = documents_.emplace(file, Node::Parse(core::ReadFile(FullPath(file)), file)).first;
  return Fragment(path).empty() ? document->second : document->second[Fragment(path)];
}

void Assets::AddReader(const std::type_info& type, Reader read) { readers_[type] = std::move(read); }

void Assets::AddDataAssetType(const DataAssetType& type) { data_asset_types_[core::TypeName(type.Info)] = &type; }

// The key includes the fragment, so each clip of a file is an asset of its own. A JSON file with a
// reader for the type never reaches the loaders; among those the first match wins, and it gets the
// whole path to pick out the fragment itself.
std::shared_ptr<void> Assets::LoadAsset(std::string_view path, const std::type_info& type) {
  return Cached(loaded_, type, path, [&] {
    const std::string_view file = WithoutFragment(path);
    if (file.ends_with(".json") && readers_.contains(type)) return ReadAsset(Json(path), type);
    for (const Loader& loader : loaders_) {
      if (loader.Type == type && file.ends_with(loader.Ending)) return loader.Load(*this, std::string(path));
    }
    ThrowWrongType(path, type);
  });
}

std::shared_ptr<void> Assets::ReadAsset(const Node& json, const std::type_info& type) {
  const auto reader = readers_.find(type);
  if (reader == readers_.end()) json.Fail("expected the path of a " + core::TypeName(type));
  return reader->second(json, FieldContext{*this});
}

std::shared_ptr<DataAsset> Assets::LoadDataAsset(std::string_view path, const std::type_info& expected) {
  const std::string_view name = Fragment(path).empty() ? core::FileStem(path) : Fragment(path);
  // Cached under the base class, so a path has one object whichever class is expected. The
  // expected class matters only in the first load, when the JSON names no type.
  return std::static_pointer_cast<DataAsset>(
      Cached(loaded_, typeid(DataAsset), path, [&] { return ReadDataAsset(Json(path), expected, name); }));
}

std::shared_ptr<DataAsset> Assets::ReadDataAsset(const Node& json, const std::type_info& expected,
                                                 std::string_view name) {
  const FieldContext context{*this};
  AuthoredRecord record({&json, 1}, context);
  const auto authored_type = record.Take("type");
  const std::string class_name = authored_type ? authored_type->AsText() : core::TypeName(expected);
  const auto type = data_asset_types_.find(class_name);
  if (type == data_asset_types_.end()) json.Fail("no data asset class \"" + class_name + "\" is registered");

  std::shared_ptr<DataAsset> asset(type->second->Create());
  const auto authored_name = record.Take("name");
  asset->name_ = authored_name ? authored_name->AsText() : name;
  type->second->Describe(*asset, record);
  // Comes after `Describe`, which reads the class's own fields; `type` and `name` have been taken
  // from the record by then.
  record.RefuseUnknownFields();
  asset->OnLoaded(json);
  return asset;
}

void Assets::ThrowWrongType(std::string_view path, const std::type_info& type) {
  throw core::ContentError(core::Format("{0} is not a {1}.", path, core::TypeName(type)));
}

bool Assets::LoadCatalog(std::string_view path) {
  if (!Exists(path)) return false;
  for (const Node& label : Json(path).Members()) {
    // Catalogs add to one another: a label that is already known keeps its paths, and only new
    // ones are appended, in order.
    std::vector<std::string>& paths = labels_[label.Key()];
    for (const Node& entry : label.Items()) {
      for (std::string& listed : Expand(entry.AsText())) {
        if (std::ranges::find(paths, listed) == paths.end()) paths.push_back(std::move(listed));
      }
    }
  }
  return true;
}

// `sounds/` stands for the files listed in that folder and `clips.json#*` for each member, as in
// `clips.json#Slide`. Anything else is kept as written, without checking that it exists.
std::vector<std::string> Assets::Expand(const std::string& entry) {
  std::vector<std::string> paths;
  if (entry.ends_with('/')) {
    for (const std::string& file : core::ListFiles(FullPath(entry))) paths.push_back(entry + file);
  } else if (Fragment(entry) == "*") {
    const std::string file(WithoutFragment(entry));
    for (const Node& member : Json(file).Members()) paths.push_back(file + '#' + member.Key());
  } else {
    paths.push_back(entry);
  }
  return paths;
}

std::vector<std::string> Assets::Labelled(std::string_view label) const {
  const auto paths = labels_.find(label);
  return paths == labels_.end() ? std::vector<std::string>() : paths->second;
}

void Assets::UnloadUnused() {
  // Again and again, since an asset may have been the last holder of others.
  while (std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
  }
}

void Assets::Clear() { loaded_.clear(); }

// The arguments are taken by value because the coroutine goes on after its caller's expression has
// ended.
tasks::Task<std::shared_ptr<Texture>> DownloadImage(std::string url, tasks::CancellationToken token) {
  const http::Request request{.Url = std::move(url), .MaxBodyBytes = kMaxImageDownloadBytes};
  const std::string file = co_await http::Fetch(request, token);
  co_return std::make_shared<Texture>(Image::Decode({reinterpret_cast<const uint8_t*>(file.data()), file.size()}));
}

}  // namespace tandemere::engine
