#pragma once

#include "platform/lockstep/assets/AssetRef.h"

// The asset classes of state machines and blackboards, for those who only refer to them.
namespace tandemere::lockstep {

class AIAction;
class AIBlackboard;
class AIBlackboardInitializer;
class AIConfig;
class AIFunction;
class HFSMDecision;
class HFSMRoot;
class HFSMState;

template <>
inline constexpr uint32_t kAssetRefPrime<AIAction> = 103;
template <>
inline constexpr uint32_t kAssetRefPrime<AIBlackboard> = 107;
template <>
inline constexpr uint32_t kAssetRefPrime<AIBlackboardInitializer> = 109;
template <>
inline constexpr uint32_t kAssetRefPrime<AIConfig> = 113;
template <>
inline constexpr uint32_t kAssetRefPrime<AIFunction> = 127;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMDecision> = 251;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMRoot> = 257;
template <>
inline constexpr uint32_t kAssetRefPrime<HFSMState> = 263;

}  // namespace tandemere::lockstep
