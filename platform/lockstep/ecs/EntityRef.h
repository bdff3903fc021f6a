#pragma once

#include <fmt/core.h>
#include <cstdint>
#include <functional>
#include <string>

namespace tandemere::lockstep {

/// Names an entity of a frame. The version tells it from later entities that reuse its index; all zero is none.
struct alignas(8) EntityRef {
  int32_t Index = 0;
  int32_t Version = 0;

  static const EntityRef None;

  /// Whether it names an entity at all; `Frame::Exists` says whether that entity is still there.
  constexpr bool IsValid() const { return Raw() != 0; }
  constexpr uint64_t Raw() const {
    return uint64_t{static_cast<uint32_t>(Version)} << 32 | static_cast<uint32_t>(Index);
  }
  constexpr bool operator==(const EntityRef&) const = default;
  std::string ToString() const { return IsValid() ? fmt::format("Entity {}.{}", Index, Version) : "Entity None"; }
};

inline constexpr EntityRef EntityRef::None;

}  // namespace tandemere::lockstep

template <>
struct std::hash<tandemere::lockstep::EntityRef> {
  size_t operator()(tandemere::lockstep::EntityRef entity) const noexcept { return entity.Raw(); }
};
