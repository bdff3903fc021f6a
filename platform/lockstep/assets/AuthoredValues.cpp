// How the framework's own value types are written in content.

#include <algorithm>

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/math/Button.h"
#include "platform/lockstep/math/ColorRGBA.h"
#include "platform/lockstep/math/FPCurve.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {
namespace {

using core::Node;

// Hands the number's own text to FP::Parse, with no floating-point value in between here. It
// relies on Fail not returning, since an empty result is dereferenced right after.
FP ReadNumber(const Node& node) {
  const std::optional<FP> value = FP::Parse(node.NumberText());
  if (!value) node.Fail("the number is out of range");
  return *value;
}

template <size_t N>
std::array<FP, N> ReadNumbers(const Node& node) {
  // The count must match exactly, and it is checked before any element is indexed.
  if (node.Size() != N) node.Fail(core::Format("expected {0} numbers", N));
  std::array<FP, N> numbers;
  for (size_t index = 0; index < N; ++index) numbers[index] = ReadNumber(node.At(index));
  return numbers;
}

}  // namespace

// A number is taken as it stands, without a check against the table. An array is the bitwise or of
// its items, so names worth 1 and 4 give 5, and an empty array gives 0.
int64_t AssetLoader::ReadEnum(const Node& node, const core::EnumTable& table) {
  if (node.IsNumber()) return node.AsInt();
  if (node.IsArray()) {
    int64_t flags = 0;
    for (const Node& flag : node.Items()) flags |= ReadEnum(flag, table);
    return flags;
  }
  const std::optional<int64_t> value = table.Value(node.AsText());
  if (!value) node.Fail(core::Format("\"{0}\" is not one of {1}", node.AsText(), table.AllNames()));
  return *value;
}

// Returns how many items to read into a fixed-size field. Five items for a capacity of 3 give 3;
// two items give 2. Both cases are logged, as too few is a mismatch as well.
size_t AssetLoader::FittingLength(const Node& array, size_t capacity) {
  const size_t length = array.Size();
  const size_t used = std::min(length, capacity);
  if (length != capacity) {
    Log::Warning("Length mismatch: {0} (expected: {1}), using: {2} ({3})", length, capacity, used, array.Where());
  }
  return used;
}

void AssetLoader::LogTrimmed(const Node& text, size_t bytes) {
  Log::Error("The text doesn't fit into {0} bytes and was trimmed ({1})", bytes, text.Where());
}

void AssetLoader::ReadValue(const Node& node, AssetGuid& value) { value = ReadReference(node, kTypeKey<AssetObject>); }

// The id is read now and captured by value, but the entity exists only in a frame. The lookup
// therefore waits until the prototype is materialized, when the filler gets the address of the
// field in that record.
void AssetLoader::ReadValue(const Node& node, EntityRef& value) {
  SetLate(node, &value, [id = node.As<int>()](Frame&, const PrototypeMaterializationContext& context, void* field) {
    *static_cast<EntityRef*>(field) = context.FindMapEntity(id);
  });
}

void AssetLoader::ReadValue(const Node& node, Bool32& value) { value = node.AsBool(); }

void AssetLoader::ReadValue(const Node& node, Button& value) { value = Button::FromState(node.AsBool()); }

void AssetLoader::ReadValue(const Node& node, ColorRGBA& value) {
  const std::optional<ColorRGBA> color = ColorRGBA::Parse(node.AsText());
  if (!color) node.Fail("expected a colour such as \"#rrggbb\" or \"#rrggbbaa\"");
  value = *color;
}

void AssetLoader::ReadValue(const Node& node, FP& value) { value = ReadNumber(node); }

void AssetLoader::ReadValue(const Node& node, FPBounds3& value) {
  node.AllowOnly({"Center", "Extents"});
  ReadValue(node["Center"], value.Center);
  ReadValue(node["Extents"], value.Extents);
}

// Each item is a pair of time and level: [[0, 1], [2, 5]] gives two keys. They are passed on in
// the order written, and an empty list passes no keys.
void AssetLoader::ReadValue(const Node& node, FPCurve& value) {
  std::vector<FPCurve::Key> keys;
  for (const Node& item : node.Items()) {
    const auto [time, level] = ReadNumbers<2>(item);
    keys.push_back({time, level});
  }
  value = FPCurve(std::move(keys));
}

// Content holds three Euler angles, not the four components of the quaternion.
void AssetLoader::ReadValue(const Node& node, FPQuaternion& value) {
  const auto [x, y, z] = ReadNumbers<3>(node);
  value = FPQuaternion::Euler(x, y, z);
}

void AssetLoader::ReadValue(const Node& node, FPVector2& value) {
  const auto [x, y] = ReadNumbers<2>(node);
  value = {x, y};
}

void AssetLoader::ReadValue(const Node& node, FPVector3& value) {
  const auto [x, y, z] = ReadNumbers<3>(node);
  value = {x, y, z};
}

// The mask is written as its raw bits, not as layer names: 5 sets bits 0 and 2.
void AssetLoader::ReadValue(const Node& node, LayerMask& value) { value.Bits = node.As<uint32_t>(); }

void AssetLoader::ReadValue(const Node& node, PlayerRef& value) {
  value = node.IsNull() ? PlayerRef::None : PlayerRef::FromSlot(node.As<uint8_t>());
  // Null is the authored way to say no player, so only a slot that was actually written has to be
  // valid.
  if (!node.IsNull() && !value.IsValid()) node.Fail("there is no such player slot");
}

}  // namespace tandemere::lockstep
