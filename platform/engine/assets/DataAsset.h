#pragma once

#include <memory>
#include <string>

#include "platform/engine/scene/Fields.h"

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

}  // namespace tandemere::engine
