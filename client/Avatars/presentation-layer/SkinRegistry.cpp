/*
 * Fills a registry with the skins of one kind and finds them again by id. LoadSkins starts a
 * coroutine that waits for the content and hands the result to FinalizeLoading, which replaces the
 * map and the id list and then tells the subscribers. Until then lookups go on answering from the
 * previous skins, and an id without a skin gets the default.
 */
#include "client/Avatars/presentation-layer/SkinRegistry.h"

#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

// Compares the exact dynamic types, so even a derived class doesn't match. The static casts in
// SkinRegistry rely on this.
bool AreOfOneKind(const Skin& one, const Skin& other) { return typeid(one) == typeid(other); }

}  // namespace

SkinRegistryBase::SkinRegistryBase(std::shared_ptr<Skin> default_skin) : default_(std::move(default_skin)) {
  default_->SetDefault();
}

void SkinRegistryBase::LoadSkins(std::string label) {
  loaded_ = false;
  loads_.Start(Load(std::move(label)));
}

Task<> SkinRegistryBase::Load(std::string label) {
  Task<std::vector<std::shared_ptr<Skin>>> loading = Engine::Current().Content().LoadLabelled<Skin>(std::move(label));
  const std::vector<std::shared_ptr<Skin>> skins = co_await loading;
  FinalizeLoading(skins);
}

void SkinRegistryBase::FinalizeLoading(const std::vector<std::shared_ptr<Skin>>& skins) {
  // Of two overlapping loads, the later to finish finds the flag already set and leaves the first
  // result in place.
  if (loaded_) return;
  default_->OnLoad();
  registry_.clear();
  ids_.clear();
  for (const std::shared_ptr<Skin>& skin : skins) {
    if (!AreOfOneKind(*skin, *default_) || !registry_.try_emplace(skin->GetID(), skin).second) continue;
    ids_.push_back(skin->GetID());
    skin->OnLoad();
  }
  loaded_ = true;
  on_complete_.Raise();
}

Subscription SkinRegistryBase::RegisterOnCompleteAction(std::function<void()> action) {
  return on_complete_.Subscribe(std::move(action));
}

int SkinRegistryBase::PeekLoadedSkins(std::span<int32_t> id_buffer) const {
  const size_t count = std::min(id_buffer.size(), ids_.size());
  std::copy_n(ids_.begin(), count, id_buffer.begin());
  return static_cast<int>(count);
}

const Skin* SkinRegistryBase::Find(int32_t skin_id) const {
  const auto entry = registry_.find(skin_id);
  return entry == registry_.end() ? nullptr : entry->second.get();
}

const Skin& SkinRegistryBase::Get(int32_t skin_id) const {
  const Skin* skin = Find(skin_id);
  return skin ? *skin : *default_;
}

}  // namespace tandemere::client
