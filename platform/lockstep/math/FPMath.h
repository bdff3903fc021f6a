#pragma once

#include <cstdint>

#include "platform/lockstep/math/FP.h"

/// Scalar functions of FP. Angles are in radians. Roots and trigonometry are within one raw unit of the true value.
namespace tandemere::lockstep::FPMath {

inline constexpr FP kPi = FP::FromRaw(205887);
inline constexpr FP kTwoPi = FP::FromRaw(411774);
inline constexpr FP kDegreesToRadians = FP::FromRaw(1143);
inline constexpr FP kRadiansToDegrees = FP::FromRaw(3754936);

constexpr FP Abs(FP value) { return value < 0 ? -value : value; }
/// -1, 0 or 1.
constexpr FP Sign(FP value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
constexpr FP Min(FP a, FP b) { return b < a ? b : a; }
constexpr FP Max(FP a, FP b) { return a < b ? b : a; }
/// `min` wins when the limits cross.
constexpr FP Clamp(FP value, FP min, FP max) { return Max(min, Min(value, max)); }
constexpr FP Clamp01(FP value) { return Clamp(value, 0, 1); }
/// `t` is clamped to [0, 1].
constexpr FP Lerp(FP from, FP to, FP t) { return from + (to - from) * Clamp01(t); }

constexpr int32_t FloorToInt(FP value) { return static_cast<int32_t>(value.Raw >> FP::kFractionBits); }
constexpr int32_t CeilToInt(FP value) { return FloorToInt(value + FP::FromRaw(FP::kRawOne - 1)); }
/// Halves round up.
constexpr int32_t RoundToInt(FP value) { return FloorToInt(value + 0.5_fp); }

/// Rounded down; 0 for a negative value.
FP Sqrt(FP value);
FP Sin(FP radians);
FP Cos(FP radians);

}  // namespace tandemere::lockstep::FPMath
