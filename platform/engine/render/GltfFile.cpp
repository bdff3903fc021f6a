/*
 * Loads a glTF document with tinygltf and turns its accessors into plain floats. The constructor
 * parses the file, and the reads after it are const and work on the parsed document. ReadVectors
 * builds on ReadFloats, which fetches base values through Read and then lets ApplySparse overwrite
 * some of them with numbers that also come through Read. Raw buffer bytes are thus reached in one
 * place, behind one bounds check.
 */
#include "platform/engine/render/GltfFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Numeric.h"

namespace tandemere::engine {
namespace {

/// Far more than a phone can draw, and few enough that every index is exact as a float.
constexpr size_t kMaxElements = 1 << 24;

// Stands in for tinygltf's own decoder and keeps the bytes as they came. It reports success
// whatever they hold, so a damaged picture doesn't stop the document from loading.
bool KeepImageEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
  image->image.assign(bytes, bytes + size);
  image->as_is = true;
  return true;
}

// Copies with memcpy because a number in a buffer needn't be aligned for T. Signed types reach one
// step further down than up: a normalised int8 of -128 gives -128 / 127, about -1.008, and is
// raised to -1.
template <class T>
float ReadAs(const uint8_t* bytes, bool normalized) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  if (!normalized) return static_cast<float>(value);
  return std::max(static_cast<float>(value) / static_cast<float>(std::numeric_limits<T>::max()), -1.f);
}

float ReadNumber(const uint8_t* bytes, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
    // Reads four bytes, which is why Read turns away wider component types first.
    default: return ReadAs<uint32_t>(bytes, false);
  }
}

size_t ComponentsOf(const tinygltf::Accessor& accessor) {
  return static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)));
}

}  // namespace

GltfFile::GltfFile(std::string path) : path_(std::move(path)) {
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(KeepImageEncoded, nullptr);
  std::string errors, warnings;
  const bool parsed = path_.ends_with(".glb") ? parser.LoadBinaryFromFile(&document_, &errors, &warnings, path_)
                                              : parser.LoadASCIIFromFile(&document_, &errors, &warnings, path_);
  if (!parsed) Fail(errors);
}

std::vector<float> GltfFile::ReadFloats(int accessor_index) const {
  const tinygltf::Accessor& accessor = At(document_.accessors, accessor_index);
  // Comes before the allocation, so a huge count in the file can't ask for the memory.
  if (accessor.count > kMaxElements) Fail("an accessor is too long");
  const size_t components = ComponentsOf(accessor);
  std::vector<float> values(accessor.count * components);
  // Without a buffer view the base values stay zero, and sparse values may still replace some of
  // them.
  if (accessor.bufferView >= 0) {
    values = Read({accessor.bufferView, accessor.byteOffset, accessor.count, components, accessor.componentType,
                   accessor.normalized});
  }
  if (accessor.sparse.isSparse) ApplySparse(accessor, components, values);
  return values;
}

std::vector<Vec4> GltfFile::ReadVectors(int accessor, const Vec4& fill) const {
  const std::vector<float> values = ReadFloats(accessor);
  const size_t components = ComponentsOf(At(document_.accessors, accessor));
  if (components > 4) Fail("an accessor holds matrices where vectors belong");
  std::vector<Vec4> vectors(values.size() / components, fill);
  // With 3 components, value 4 goes to vector 1, component 1, and component 3 keeps its fill.
  for (size_t i = 0; i < values.size(); ++i) vectors[i / components][static_cast<int>(i % components)] = values[i];
  return vectors;
}

void GltfFile::Fail(std::string_view problem) const { throw core::ContentError(fmt::format("{}: {}", path_, problem)); }

// Mirrors on both sides, since the matrix takes mirrored input and must give mirrored output. A
// translation of (1, 2, 3) becomes (-1, 2, 3), and a rotation stays a rotation.
Mat4 GltfFile::ToEngine(const Mat4& matrix) {
  Mat4 mirror(1);
  mirror[0][0] = -1;
  return mirror * matrix * mirror;
}

std::vector<float> GltfFile::Read(const Run& run) const {
  // Must come first: the span below would wrap at Count - 1.
  if (run.Count == 0) return {};
  const tinygltf::BufferView& view = At(document_.bufferViews, run.View);
  const std::vector<uint8_t>& buffer = At(document_.buffers, view.buffer).data;
  const int component_size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(run.ComponentType));
  // Unknown types give -1 and doubles give 8, so both end here.
  if (component_size <= 0 || component_size > 4) Fail("an accessor has an unknown component type");

  const size_t number_size = static_cast<size_t>(component_size);
  const size_t stride = view.byteStride != 0 ? view.byteStride : number_size * run.Components;
  // The last element needs only its own bytes, not a whole stride. Three elements of 3 floats at a
  // stride of 16 span 16 * 2 + 12 = 44 bytes.
  const size_t span = stride * (run.Count - 1) + number_size * run.Components;
  // Each offset is compared before it is subtracted, so no difference of unsigned numbers can
  // wrap.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
      run.Offset > view.byteLength || span > view.byteLength - run.Offset) {
    Fail("an accessor reaches beyond its buffer");
  }

  const uint8_t* first = buffer.data() + view.byteOffset + run.Offset;
  std::vector<float> values(run.Count * run.Components);
  for (size_t i = 0; i < values.size(); ++i) {
    const uint8_t* bytes = first + i / run.Components * stride + i % run.Components * number_size;
    values[i] = ReadNumber(bytes, run.ComponentType, run.Normalized);
  }
  return values;
}

void GltfFile::ApplySparse(const tinygltf::Accessor& accessor, size_t components, std::vector<float>& values) const {
  const auto& sparse = accessor.sparse;
  const auto count = static_cast<size_t>(sparse.count);
  // A negative count became huge in the cast and fails here too.
  if (count > accessor.count) Fail("a sparse accessor has too many values");
  const std::vector<float> indices = Read({sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset),
                                           count, 1, sparse.indices.componentType, false});
  const std::vector<float> replacements = Read({sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset),
                                                count, components, accessor.componentType, accessor.normalized});
  for (size_t i = 0; i < count; ++i) {
    // Indices arrive as floats. Those below 2^24 are exact, and larger ones can't round to below
    // it, so they still fail the check against a count of at most 2^24. When an index appears
    // twice, the later value wins.
    const auto element = core::ToInt<size_t>(indices[i]);
    if (element >= accessor.count) Fail("a sparse accessor's index is out of range");
    std::copy_n(&replacements[i * components], components, &values[element * components]);
  }
}

}  // namespace tandemere::engine
