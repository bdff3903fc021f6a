#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Math.h"

namespace tandemere::engine {

/// A parsed .glb or .gltf file with checked access to its numbers. Faults throw ContentError, naming the file.
///
/// The file is right-handed; `ToEngine` mirrors x to bring its values into the engine's space. Images stay encoded.
class GltfFile {
 public:
  explicit GltfFile(std::string path);

  const tinygltf::Model& Document() const { return document_; }
  const std::string& Path() const { return path_; }

  /// Every component of every element, with normalised integers as fractions and sparse values filled in.
  std::vector<float> ReadFloats(int accessor) const;
  /// One vector for each element, with the components that it lacks taken from `fill`.
  std::vector<Vec4> ReadVectors(int accessor, const Vec4& fill = Vec4(0)) const;

  /// An item of one of the document's lists.
  template <class T>
  const T& At(const std::vector<T>& list, int index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) Fail("an index is out of range");
    return list[static_cast<size_t>(index)];
  }

  [[noreturn]] void Fail(std::string_view problem) const;

  static Vec3 ToEngine(const Vec3& vector) { return {-vector.x, vector.y, vector.z}; }
  static Quat ToEngine(const Quat& rotation) { return {rotation.w, rotation.x, -rotation.y, -rotation.z}; }
  static Mat4 ToEngine(const Mat4& matrix);

 private:
  /// Where `Count` elements of `Components` numbers each lie.
  struct Run {
    int View;
    size_t Offset;
    size_t Count;
    size_t Components;
    int ComponentType;
    bool Normalized;
  };
  std::vector<float> Read(const Run& run) const;
  void ApplySparse(const tinygltf::Accessor& accessor, size_t components, std::vector<float>& values) const;

  std::string path_;
  tinygltf::Model document_;
};

}  // namespace tandemere::engine
