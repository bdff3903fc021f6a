/*
 * Stores vectors and textures under property ids, which are numbers given to names once for the
 * whole process. Each change to a block's content takes a new version from a counter that all
 * blocks share, while setting what is already there keeps the old one, so comparing versions is
 * enough to notice a change.
 */
#include "platform/engine/render/PropertyBlock.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace tandemere::engine {
namespace {

uint32_t Intern(std::string_view name) {
  // Locals, because ids are made while other files' constants are being initialised.
  static std::mutex mutex;
  static std::map<std::string, uint32_t, std::less<>> indices;
  const std::scoped_lock lock(mutex);
  // Names are never removed, so an id stays valid for as long as the process runs.
  if (const auto found = indices.find(name); found != indices.end()) return found->second;
  // The size is read before the insertion, so names get 0, 1, 2 and so on.
  return indices.emplace(name, static_cast<uint32_t>(indices.size())).first->second;
}

// Works on constant and mutable lists alike. The pointer lasts only until the list next changes.
template <class Entries>
auto Find(Entries& entries, PropertyId id) -> decltype(&entries[0].Value) {
  for (auto& entry : entries) {
    if (entry.Id == id) return &entry.Value;
  }
  return nullptr;
}

}  // namespace

uint64_t PropertyBlock::NextVersion() {
  static std::atomic<uint64_t> versions{0};
  // Versions start at 1. Relaxed order is enough, since they only have to differ and don't guard
  // other memory.
  return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) {
  // Blocks are often set again as they were, which changes nothing that was drawn from them.
  if (this == &other || (vectors_ == other.vectors_ && textures_ == other.textures_)) return *this;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  version_ = NextVersion();
  return *this;
}

PropertyBlock::PropertyBlock(PropertyBlock&& other) noexcept
    : vectors_(std::move(other.vectors_)), textures_(std::move(other.textures_)) {
  // The source has lost its content, so its old version must no longer stand for it.
  other.version_ = NextVersion();
}

PropertyBlock& PropertyBlock::operator=(PropertyBlock&& other) noexcept {
  if (this == &other) return *this;
  vectors_ = std::move(other.vectors_);
  textures_ = std::move(other.textures_);
  version_ = NextVersion();
  other.version_ = NextVersion();
  return *this;
}

template <class T>
void PropertyBlock::Assign(std::vector<Entry<T>>& entries, PropertyId id, T value) {
  if (T* existing = Find(entries, id)) {
    // Textures compare by pointer, so another texture with the same picture still counts as a
    // change.
    if (*existing == value) return;
    *existing = std::move(value);
  } else {
    entries.push_back({id, std::move(value)});
  }
  version_ = NextVersion();
}

PropertyId::PropertyId(std::string_view name) : index_(Intern(name)) {}

// Colours share the list of vectors, so a colour and a vector set under one id replace each other.
void PropertyBlock::SetColor(PropertyId id, const Color& value) { SetVector(id, {value.R, value.G, value.B, value.A}); }

void PropertyBlock::SetVector(PropertyId id, const Vec4& value) { Assign(vectors_, id, value); }

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
  Assign(textures_, id, std::move(texture));
}

Color PropertyBlock::GetColor(PropertyId id) const {
  const Vec4 value = GetVector(id);
  return {value.x, value.y, value.z, value.w};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
  const Vec4* value = FindVector(id);
  // An absent vector reads as zero here; FindVector tells the two apart.
  return value ? *value : Vec4(0);
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
  const auto* texture = Find(textures_, id);
  return texture ? *texture : nullptr;
}

const Vec4* PropertyBlock::FindVector(PropertyId id) const { return Find(vectors_, id); }

const Texture* PropertyBlock::FindTexture(PropertyId id) const {
  const auto* texture = Find(textures_, id);
  return texture ? texture->get() : nullptr;
}

}  // namespace tandemere::engine
