#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Node.h"
#include "platform/engine/scene/Fields.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"

namespace tandemere::engine {

/// Shared, authored data: a JSON object whose "type" names a registered subclass (it may be left out where the class is
/// known) and whose other members are the fields of that class's Describe.
class DataAsset {
 public:
  virtual ~DataAsset() = default;

  /// Its "name", or else its file's stem or its member's name.
  const std::string& Name() const { return name_; }

 protected:
  /// After its fields have been read; the place to check them, with `json.Fail`.
  virtual void OnLoaded(const core::Node& /*json*/) {}

 private:
  friend class Assets;

  std::string name_;
};

/// How to make and read one class of data asset.
struct DataAssetType {
  const std::type_info& Info;
  DataAsset* (*Create)();
  void (*Describe)(DataAsset&, AuthoredRecord&);
};

template <class T>
const DataAssetType& DataAssetTypeOf() {
  static const DataAssetType type{typeid(T), []() -> DataAsset* { return new T; },
                                  []([[maybe_unused]] DataAsset& asset, [[maybe_unused]] AuthoredRecord& record) {
                                    if constexpr (Described<T>)
                                      Fields<T>::Visit(&T::Describe, static_cast<T&>(asset), &record, nullptr);
                                  }};
  return type;
}

/// Loads the content folder's files, once each, and shares them. A path is relative to that folder, and "file#Name" is
/// one named thing inside a file. Missing and bad content throws, naming the file.
class Assets {
 public:
  explicit Assets(std::string folder);
  ~Assets();

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      auto asset = std::dynamic_pointer_cast<T>(LoadDataAsset(path, typeid(T)));
      if (!asset) ThrowWrongType(path, typeid(T));
      return asset;
    } else {
      return std::static_pointer_cast<T>(LoadAsset(path, typeid(T)));
    }
  }

  /// Adds a catalog: a JSON object that lists paths under each label, where "folder/" stands for every file below that
  /// folder and "file.json#*" for every member of that file. Answers false when there is no such file.
  bool LoadCatalog(std::string_view path);
  /// The paths that the loaded catalogs list under a label.
  std::vector<std::string> Labelled(std::string_view label) const;

  /// Loads everything under a label, on a later frame.
  template <class T>
  tasks::Task<std::vector<std::shared_ptr<T>>> LoadLabelled(std::string label, tasks::CancellationToken token = {}) {
    co_await tasks::NextFrame(token);
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : Labelled(label)) assets.push_back(Load<T>(path));
    co_return assets;
  }

  /// Forgets the assets that nothing else holds.
  void UnloadUnused();

  // For loaders.

  /// Says how a T is loaded from files with that ending (any, when empty): `load(assets, path)` returns a shared_ptr.
  template <class T, class Loader>
  void AddLoader(std::string ending, Loader load) {
    loaders_.push_back({typeid(T), std::move(ending), [load](Assets& assets, const std::string& path) {
                          return std::const_pointer_cast<T>(std::shared_ptr<const T>(load(assets, path)));
                        }});
  }
  /// Says how a T is made from JSON, be that a ".json" file, a member of one, or written in a field in place of a path:
  /// `read(node, context)` returns a shared_ptr.
  template <class T, class Reader>
  void AddJsonReader(Reader read) {
    AddReader(typeid(T), [read](const core::Node& node, const FieldContext& context) {
      return std::const_pointer_cast<T>(std::shared_ptr<const T>(read(node, context)));
    });
  }
  void AddDataAssetType(const DataAssetType& type);

  /// A parsed JSON file, or with "#Name" that member of it.
  core::Node Json(std::string_view path);
  bool Exists(std::string_view path) const;
  /// Where the path's file is on the disk.
  std::string FullPath(std::string_view path) const;
  /// What follows the "#", if anything.
  static std::string_view Fragment(std::string_view path);
  static std::string_view WithoutFragment(std::string_view path);

 private:
  friend class Engine;
  friend struct FieldContext;
  using Reader = std::function<std::shared_ptr<void>(const core::Node&, const FieldContext&)>;
  struct Loader {
    std::type_index Type;
    std::string Ending;
    std::function<std::shared_ptr<void>(Assets&, const std::string&)> Load;
  };

  void Clear();
  void AddReader(const std::type_info& type, Reader read);
  std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type);
  std::shared_ptr<void> ReadAsset(const core::Node& json, const std::type_info& type);
  std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path, const std::type_info& expected);
  std::shared_ptr<DataAsset> ReadDataAsset(const core::Node& json, const std::type_info& expected,
                                           std::string_view name);
  std::vector<std::string> Expand(const std::string& entry);
  [[noreturn]] static void ThrowWrongType(std::string_view path, const std::type_info& type);

  std::string folder_;
  std::vector<Loader> loaders_;
  std::map<std::type_index, Reader> readers_;
  std::map<std::string, const DataAssetType*, std::less<>> data_asset_types_;
  std::map<std::string, core::Node, std::less<>> documents_;
  /// Null while an asset is being loaded.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded_;
  std::map<std::string, std::vector<std::string>, std::less<>> labels_;
};

class Texture;

inline constexpr size_t kMaxImageDownloadBytes = 8 << 20;

/// Fetches a PNG or a JPEG from an http or https URL, which may come from anyone. Throws, saying why, when the request
/// fails or the answer is too long or no image. Cancelling the token or stopping the task drops the connection.
tasks::Task<std::shared_ptr<Texture>> DownloadImage(std::string url, tasks::CancellationToken token = {});

}  // namespace tandemere::engine
