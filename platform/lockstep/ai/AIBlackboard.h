#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/ai/AIAssetRefs.h"
#include "platform/lockstep/ai/BlackboardValue.h"
#include "platform/lockstep/assets/AssetObject.h"

namespace tandemere::lockstep {

struct AIBlackboardEntry {
  std::string Key;
  BlackboardValueType Type = BlackboardValueType::Boolean;
  TD_RECORD(AIBlackboardEntry, Key, Type)
};

/// The layout of a blackboard: which keys it has, and of what types.
class AIBlackboard final : public AssetObject {
 public:
  std::vector<AIBlackboardEntry> Entries;
  TD_RECORD(AIBlackboard, Entries)

  /// The key's place in `Entries`. Throws for a key that isn't there.
  int IndexOf(std::string_view key) const;

  void Loaded(const AssetDatabase& assets) override;
};

/// A layout, and the values that differ from false, 0 or none at the start.
class AIBlackboardInitializer final : public AssetObject {
 public:
  AssetRef<AIBlackboard> Board;
  NamedValues InitialValues;
  TD_RECORD(AIBlackboardInitializer, Board, InitialValues)

  void Loaded(const AssetDatabase& assets) override;
};

/// Constants that an agent's parameters can read, so that agents can share a machine and still be tuned apart.
class AIConfig final : public AssetObject {
 public:
  NamedValues Values;
  TD_RECORD(AIConfig, Values)

  /// Throws for a key that isn't there.
  const BlackboardValue& Get(std::string_view key) const;
};

}  // namespace tandemere::lockstep
