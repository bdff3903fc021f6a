#pragma once

#include "platform/core/Numeric.h"
#include "platform/engine/scene/Fields.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"

// Between the simulation's fixed point and the engine's floats. Towards the simulation, values are cut towards zero.
namespace tandemere::runner {

inline float ToFloat(lockstep::FP value) { return static_cast<float>(value.Raw) * 0x1p-16f; }
inline engine::Vec3 ToVec3(const lockstep::FPVector3& v) { return {ToFloat(v.X), ToFloat(v.Y), ToFloat(v.Z)}; }
inline engine::Quat ToQuat(const lockstep::FPQuaternion& q) {
  return glm::normalize(engine::Quat(ToFloat(q.W), ToFloat(q.X), ToFloat(q.Y), ToFloat(q.Z)));
}

inline lockstep::FP ToFP(float value) { return lockstep::FP::FromRaw(core::ToInt<int64_t>(value * 0x1p16f)); }
inline lockstep::FPVector2 ToFPVector2(engine::Vec2 v) { return {ToFP(v.x), ToFP(v.y)}; }
inline lockstep::FPVector3 ToFPVector3(engine::Vec3 v) { return {ToFP(v.x), ToFP(v.y), ToFP(v.z)}; }

/// The guid of the simulation asset at the path that `node` holds, or none for null. Fails when there is no such asset.
lockstep::AssetGuid ReadAssetGuid(const core::Node& node);

}  // namespace tandemere::runner

// These let components and data assets author the simulation's types.
namespace tandemere::lockstep {

inline void ReadField(const core::Node& node, FP& value, const engine::FieldContext&) {
  value = runner::ToFP(node.AsFloat());
}

template <class T>
void ReadField(const core::Node& node, AssetRef<T>& value, const engine::FieldContext&) {
  value = AssetRef<T>(runner::ReadAssetGuid(node));
}

}  // namespace tandemere::lockstep
