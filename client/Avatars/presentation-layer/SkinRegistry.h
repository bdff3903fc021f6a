#pragma once

#include <span>
#include <unordered_map>

#include "client/Avatars/presentation-layer/Skins.h"

namespace tandemere::client {

/// The part of SkinRegistry that doesn't depend on the kind of skin.
class SkinRegistryBase {
 public:
  /// Holds the skins of `default_skin`'s kind, and fills that one with its kind's default look.
  explicit SkinRegistryBase(std::shared_ptr<Skin> default_skin);
  virtual ~SkinRegistryBase() = default;

  /// Replaces the skins, on a later frame, by those of its kind that the loaded catalogs list under a label. Of two
  /// with one id the first counts. Of two loads at a time the first to finish counts.
  void LoadSkins(std::string label);
  /// True unless a load is in progress.
  bool IsLoaded() const { return loaded_; }
  /// Calls `action` whenever a load has finished, until the subscription ends.
  Subscription RegisterOnCompleteAction(std::function<void()> action);

  int CountLoadedSkins() const { return static_cast<int>(ids_.size()); }
  /// Copies as many of the ids as fit, in the order of loading, and returns how many that were.
  int PeekLoadedSkins(std::span<int32_t> id_buffer) const;
  /// The skin with that id, or else the default.
  const Skin& Get(int32_t skin_id) const;

 protected:
  const Skin* Find(int32_t skin_id) const;

 private:
  Task<> Load(std::string label);
  void FinalizeLoading(const std::vector<std::shared_ptr<Skin>>& skins);

  bool loaded_ = true;
  std::shared_ptr<Skin> default_;
  std::unordered_map<int32_t, std::shared_ptr<Skin>> registry_;
  std::vector<int32_t> ids_;
  Signal<> on_complete_;
  TaskScope loads_;
};

/// The loaded skins of one kind by id. It is usable at once, since it has a default for every id that it lacks.
template <class T>
class SkinRegistry final : public SkinRegistryBase {
 public:
  SkinRegistry() : SkinRegistryBase(std::make_shared<T>()) {}

  const T& Get(int32_t skin_id) const { return static_cast<const T&>(SkinRegistryBase::Get(skin_id)); }
  /// Null where `Get` gives the default.
  const T* TryGetSkin(int32_t skin_id) const { return static_cast<const T*>(Find(skin_id)); }
};

}  // namespace tandemere::client
