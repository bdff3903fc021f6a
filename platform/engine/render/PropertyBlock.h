#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

class Texture;

/// The name of a shader property as a small number, the same for the life of the process. Making one looks the name
/// up, so keep those that are used every frame in constants.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  uint32_t index_;
};

/// Shader property values by id. Floats, vectors and colours share one store: a float is a vector's x.
/// What was never set reads as zero or as no texture.
class PropertyBlock {
 public:
  PropertyBlock() = default;
  PropertyBlock(const PropertyBlock& other) : vectors_(other.vectors_), textures_(other.textures_) {}
  PropertyBlock(PropertyBlock&& other) noexcept;
  PropertyBlock& operator=(const PropertyBlock& other);
  PropertyBlock& operator=(PropertyBlock&& other) noexcept;
  ~PropertyBlock() = default;

  void SetFloat(PropertyId id, float value) { SetVector(id, Vec4(value, 0, 0, 0)); }
  void SetColor(PropertyId id, const Color& value);
  void SetVector(PropertyId id, const Vec4& value);
  void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);

  float GetFloat(PropertyId id) const { return GetVector(id).x; }
  Color GetColor(PropertyId id) const;
  Vec4 GetVector(PropertyId id) const;
  std::shared_ptr<Texture> GetTexture(PropertyId id) const;

  /// Null when the block has no such value.
  const Vec4* FindVector(PropertyId id) const;
  const Texture* FindTexture(PropertyId id) const;

  /// Calls `visit(id, value)` for each vector, float and colour.
  template <class Visit>
  void ForEachVector(Visit&& visit) const {
    for (const Entry<Vec4>& entry : vectors_) visit(entry.Id, entry.Value);
  }

  bool Has(PropertyId id) const { return FindVector(id) || FindTexture(id); }
  bool IsEmpty() const { return vectors_.empty() && textures_.empty(); }

  /// Unlike that of any other block, and new after each change of a value, so that what was worked out from a block
  /// holds while it has the same address and version.
  uint64_t Version() const { return version_; }

 private:
  template <class T>
  struct Entry {
    PropertyId Id;
    T Value;

    bool operator==(const Entry&) const = default;
  };

  static uint64_t NextVersion();
  template <class T>
  void Assign(std::vector<Entry<T>>& entries, PropertyId id, T value);

  // A handful of entries at most, for which a scan beats any map.
  std::vector<Entry<Vec4>> vectors_;
  std::vector<Entry<std::shared_ptr<Texture>>> textures_;
  uint64_t version_ = NextVersion();
};

}  // namespace tandemere::engine
