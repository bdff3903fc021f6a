#include "platform/lockstep/ai/AIBlackboard.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"

namespace tandemere::lockstep {
namespace {

[[noreturn]] void ThrowUnknownKey(const AssetObject& asset, std::string_view key) {
  throw core::OutOfRangeError(core::Format(R"("{0}" has no key "{1}")", asset.Path, key));
}

}  // namespace

int AIBlackboard::IndexOf(std::string_view key) const {
  const auto entry = std::ranges::find(Entries, key, &AIBlackboardEntry::Key);
  if (entry == Entries.end()) ThrowUnknownKey(*this, key);
  return static_cast<int>(entry - Entries.begin());
}

void AIBlackboard::Loaded(const AssetDatabase&) {
  for (const AIBlackboardEntry& entry : Entries) {
    if (&Entries[IndexOf(entry.Key)] == &entry) continue;
    throw core::ContentError(core::Format(R"(the key "{0}" is listed twice)", entry.Key));
  }
}

void AIBlackboardInitializer::Loaded(const AssetDatabase& assets) {
  const AIBlackboard& board = assets.Get(Board);
  for (const auto& [key, value] : InitialValues.Items) {
    const BlackboardValueType type = board.Entries[board.IndexOf(key)].Type;
    if (value.Type == type) continue;
    throw core::ContentError(core::Format(R"(the value of "{0}" must be of type {1})", key, core::EnumName(type)));
  }
}

const BlackboardValue& AIConfig::Get(std::string_view key) const {
  for (const auto& [name, value] : Values.Items) {
    if (name == key) return value;
  }
  ThrowUnknownKey(*this, key);
}

}  // namespace tandemere::lockstep
