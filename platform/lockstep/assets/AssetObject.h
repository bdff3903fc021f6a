#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace tandemere::lockstep {

/// The 64-bit id of a data asset; zero is none.
struct AssetGuid {
  int64_t Value = 0;

  /// The id of the asset at `path`: a hash of the path, so it is the same in every build.
  static AssetGuid FromPath(std::string_view path);

  constexpr bool IsValid() const { return Value != 0; }
  constexpr bool operator==(const AssetGuid&) const = default;
  constexpr int32_t GetHashCode() const { return static_cast<int32_t>(Value ^ Value >> 32); }
  std::string ToString() const;
};

/// Keeps references of different classes from hashing alike. Specialise it next to the class's forward declaration.
template <class T>
inline constexpr uint32_t kAssetRefPrime = 0;

/// Names a data asset of class `T`, or of a class derived from it. `T` may be incomplete.
template <class T>
struct AssetRef {
  AssetGuid Id;

  constexpr AssetRef() = default;
  constexpr explicit AssetRef(AssetGuid id) : Id(id) {}
  /// Null gives none.
  AssetRef(const T* asset) : Id(asset ? asset->Guid : AssetGuid{}) {}

  static AssetRef FromPath(std::string_view path) { return AssetRef(AssetGuid::FromPath(path)); }

  constexpr bool IsValid() const { return Id.IsValid(); }
  constexpr bool operator==(const AssetRef&) const = default;
  constexpr int32_t GetHashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Id.GetHashCode()) + 31 * kAssetRefPrime<T>);
  }
  std::string ToString() const { return "Id: " + Id.ToString(); }
};

class AssetDatabase;

/// Authored data that is immutable once loaded and shared by every frame. A class lists its fields with `TD_RECORD`,
/// or reads them itself in a `void Load(const Node&, AssetLoader&)`, and is registered with `Schema::AddAsset`.
class AssetObject {
 public:
  AssetGuid Guid;
  std::string Path;

  AssetObject() = default;
  AssetObject(const AssetObject&) = default;
  AssetObject& operator=(const AssetObject&) = default;
  virtual ~AssetObject() = default;

  /// Runs once the fields of all assets are in, for checks and derived data. What it throws fails the load.
  virtual void Loaded(const AssetDatabase&) {}
};

namespace detail {
void LogFailedLookup(const AssetObject* found, AssetGuid guid, const std::type_info& expected);
void LogFailedLookup(const AssetObject* found, std::string_view path, const std::type_info& expected);
[[noreturn]] void ThrowMissingAsset(const std::type_info& expected);
}  // namespace detail

/// `found` as a `T`. Otherwise null and, unless `key` is the none guid, an error line about the guid or path.
template <class T, class Key>
const T* AssetCast(const AssetObject* found, Key key) {
  if (found && typeid(*found) == typeid(T)) return static_cast<const T*>(found);
  // Nothing derives from a final class, so the search through the hierarchy would only fail more slowly.
  const T* const derived = std::is_final_v<T> ? nullptr : dynamic_cast<const T*>(found);
  if (!derived) detail::LogFailedLookup(found, key, typeid(T));
  return derived;
}

/// Throws for null.
template <class T>
const T& RequireAsset(const T* asset) {
  if (!asset) detail::ThrowMissingAsset(typeid(T));
  return *asset;
}

}  // namespace tandemere::lockstep
