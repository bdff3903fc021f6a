#pragma once

#include <concepts>
#include <optional>

#include "simulation/model/Frame.h"

namespace tandemere::sim {

/// A component that names a data asset.
template <class T>
concept IDataReference = requires(const T& reference) {
  { reference.AssetGUID() } -> std::same_as<AssetGuid>;
};

namespace DataAssetExtensions {

/// The asset that the entity's `TRef` names, or null. Throws when the entity has no `TRef`.
template <IDataReference TRef, class TAsset>
const TAsset* GetDataAssetFromEntity(const Frame& frame, EntityRef entity) {
  return frame.FindAsset<TAsset>(frame.Get<TRef>(entity).AssetGUID());
}

template <class TAsset>
struct SingletonData {
  EntityRef Entity;
  /// Null when the reference names nothing.
  const TAsset* Data;
};

/// The holder of the singleton `TRef` and the asset that it names; nothing when there is no holder.
template <IDataReference TRef, class TAsset>
std::optional<SingletonData<TAsset>> TryGetDataReferenceFromSingletonEntity(const Frame& frame) {
  const EntityRef entity = frame.SingletonEntity<TRef>();
  if (!entity.IsValid()) return std::nullopt;
  return SingletonData<TAsset>{entity, GetDataAssetFromEntity<TRef, TAsset>(frame, entity)};
}

}  // namespace DataAssetExtensions
}  // namespace tandemere::sim
