#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/Prelude.h"

namespace tandemere::client {

/// What the small skin ids of a state mean. Every id but `NoChange` is looked up, and one that no skin carries shows
/// the default skin; only standalone clips, icons and bubbles take `ChangeToNone` for nothing.
enum class StateSemantics : int32_t { NoChange, ChangeToNone, ChangeToFallback, LocalOverride, ChangeToId };

inline constexpr int32_t kNoChangeId = static_cast<int32_t>(StateSemantics::NoChange);
inline constexpr int32_t kNoneId = static_cast<int32_t>(StateSemantics::ChangeToNone);
inline constexpr int32_t kFallbackId = static_cast<int32_t>(StateSemantics::ChangeToFallback);

enum class CircleMode : int32_t { NoChange, NoCircle, ShowCircle };
enum class BlockedMode : int32_t { NoChange, NotBlocked, Blocked };

/// The values by which a field of a state asks to keep what is shown.
struct StateConventions {
  static bool IsNoChange(int32_t id) { return id == kNoChangeId; }
  static bool IsNoChange(const Color& color) { return glm::dot(color.ToVec4(), color.ToVec4()) < 1e-10f; }
  /// An empty text is a change.
  static bool IsNoChange(const std::optional<std::string>& text) { return !text; }
  static bool IsNoChange(const Vec4& body_type) { return glm::any(glm::lessThan(body_type, Vec4(0))); }
  static bool IsNoChange(CircleMode mode) { return mode == CircleMode::NoChange; }
  static bool IsNoChange(BlockedMode mode) { return mode == BlockedMode::NoChange; }
};

}  // namespace tandemere::client
