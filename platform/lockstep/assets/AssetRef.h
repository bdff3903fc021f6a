#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace tandemere::lockstep
