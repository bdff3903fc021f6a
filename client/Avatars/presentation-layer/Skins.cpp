/*
 * Ties each kind of skin to its fields in the content, fills the default skins, and runs the
 * registry that holds the skins of one kind. A registry first has its default skin fill itself
 * from its bucket's asset; LoadSkins later fetches the labelled skins, and FinalizeLoading keeps
 * those that fit, calls OnLoad on them and notifies subscribers. Defaults are loaded through
 * Engine::Current(), so the engine has to be there before such a registry is built.
 */
#include "client/Avatars/presentation-layer/Skins.h"

#include "platform/core/Log.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/text/Font.h"

namespace tandemere::client {
namespace {

// A text is taken as a GUID and anything else as a number: 9 gives 9, and a GUID ending in
// 01000000 gives 1. The dereference relies on Fail not returning.
void ReadSkinId(Skin& skin, const Node& id, const FieldContext&) {
  const std::optional<int32_t> value = id.IsText() ? IdHandling::TryExtractInt(id.AsText()) : id.As<int32_t>();
  if (!value) id.Fail("expected a number or a GUID");
  skin.SkinId = *value;
}

/// Gives `skin` all the data of its bucket's default asset, but for the id.
template <class Kind>
void FillFromDefault(Kind& skin, std::string_view bucket) {
  const std::string path =
      Format("Packages/tandemere-presentation-layer/Config/skin_default_data/{0}/skin.asset", bucket);
  // The assignment below overwrites the whole object, id included, so the id is put aside first
  // and restored afterwards.
  const int32_t id = skin.SkinId;
  Guarded([&] { skin = *Engine::Current().Content().Load<Kind>(path); });
  skin.SkinId = id;
}

}  // namespace

void Skin::Describe(Fields<Skin>& fields) { fields.Custom("skinId", ReadSkinId); }

void TuvletPartSkin::Describe(Fields<TuvletPartSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Authored("mesh", &TuvletPartSkin::Mesh);
  fields.Authored("material", &TuvletPartSkin::Material);
}

void TuvletPartSkin::CopyDefault(std::string_view bucket) { FillFromDefault(*this, bucket); }

void ShoesSkin::Describe(Fields<ShoesSkin>& fields) {
  fields.Inherit<TuvletPartSkin>();
  fields.Authored("occlusionHeight", &ShoesSkin::OcclusionHeight);
}

void LocomotionAnimationSkin::Describe(Fields<LocomotionAnimationSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Required("stand", &LocomotionAnimationSkin::Stand);
  fields.Required("walkForward", &LocomotionAnimationSkin::WalkForward);
  fields.Required("walkLeft", &LocomotionAnimationSkin::WalkLeft);
  fields.Required("walkBackwards", &LocomotionAnimationSkin::WalkBackwards);
  fields.Required("walkRight", &LocomotionAnimationSkin::WalkRight);
  fields.Required("runForward", &LocomotionAnimationSkin::RunForward);
  fields.Required("runLeft", &LocomotionAnimationSkin::RunLeft);
  fields.Required("runBackwards", &LocomotionAnimationSkin::RunBackwards);
  fields.Required("runRight", &LocomotionAnimationSkin::RunRight);
  fields.Required("cycleDuration", &LocomotionAnimationSkin::CycleDuration);
  fields.Required("strideWalk", &LocomotionAnimationSkin::StrideWalk);
  fields.Authored("strideRun", &LocomotionAnimationSkin::StrideRun);
}

void LocomotionAnimationSkin::SetDefault() { FillFromDefault(*this, kBucket); }

void StandaloneAnimationSkin::Describe(Fields<StandaloneAnimationSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Authored("clip", &StandaloneAnimationSkin::Clip);
}

void StandaloneAnimationSkin::SetDefault() { FillFromDefault(*this, kBucket); }

void ImageSkin::Describe(Fields<ImageSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Required("image_medium", &ImageSkin::ImageMedium);
}

void IconSkin::SetDefault() { FillFromDefault(*this, kBucket); }

void BubbleSkin::SetDefault() { FillFromDefault(*this, kBucket); }

void FontSkin::Describe(Fields<FontSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Required("baseFont", &FontSkin::BaseFont);
  fields.Authored("dynamicSamplingPointSize", &FontSkin::DynamicSamplingPointSize);
  fields.Authored("fallbackFonts", &FontSkin::FallbackFonts);
}

// The base font is checked only inside the loop, so a skin without fallbacks passes even when it
// has no base font, as after a default asset that couldn't be loaded. AddFallback changes the font
// itself, so whoever shares that font sees the addition.
void FontSkin::OnLoad() {
  for (const std::shared_ptr<Font>& fallback : FallbackFonts)
    Require(BaseFont, "base font").AddFallback(Require(fallback, "fallback font"));
}

void FontSkin::SetDefault() {
  FillFromDefault(*this, kBucket);
  // Copying the asset's fields doesn't run OnLoad on this skin, so it is called here, and the
  // default is ready before any registry load has finished.
  OnLoad();
}

void EmoteSkin::Describe(Fields<EmoteSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Authored("emoteView", &EmoteSkin::EmoteView);
}

void PropSkin::Describe(Fields<PropSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Required("propView", &PropSkin::PropView);
}

void CouchSkin::Describe(Fields<CouchSkin>& fields) {
  fields.Inherit<Skin>();
  fields.Authored("single", &CouchSkin::Single);
  fields.Authored("left", &CouchSkin::Left);
  fields.Authored("middle", &CouchSkin::Middle);
  fields.Authored("right", &CouchSkin::Right);
  fields.Authored("corner", &CouchSkin::Corner);
}

namespace {

bool AreOfOneKind(const Skin& one, const Skin& other) { return typeid(one) == typeid(other); }

}  // namespace

SkinRegistryBase::SkinRegistryBase(std::shared_ptr<Skin> default_skin) : default_(std::move(default_skin)) {
  // A virtual call on a fully built skin, so it reaches the kind's own SetDefault. The pointer
  // must not be null.
  default_->SetDefault();
}

void SkinRegistryBase::LoadSkins(std::string label) {
  // Cleared before the task starts, because FinalizeLoading drops a result that arrives while the
  // flag is set.
  loaded_ = false;
  loads_.Start(Load(std::move(label)));
}

Task<> SkinRegistryBase::Load(std::string label) {
  Task<std::vector<std::shared_ptr<Skin>>> loading = Engine::Current().Content().LoadLabelled<Skin>(std::move(label));
  const std::vector<std::shared_ptr<Skin>> skins = co_await loading;
  FinalizeLoading(skins);
}

void SkinRegistryBase::FinalizeLoading(const std::vector<std::shared_ptr<Skin>>& skins) {
  if (loaded_) return;
  default_->OnLoad();
  registry_.clear();
  ids_.clear();
  for (const std::shared_ptr<Skin>& skin : skins) {
    // The kind is tested first, so a skin of another kind can't claim an id. After that
    // try_emplace refuses a repeated id: 9, 9, 5 leaves 9 and 5, and the second 9 gets no OnLoad.
    if (!AreOfOneKind(*skin, *default_) || !registry_.try_emplace(skin->GetID(), skin).second) continue;
    ids_.push_back(skin->GetID());
    skin->OnLoad();
  }
  // Set before the signal, so that a subscriber sees IsLoaded as true and can start another load
  // without this line undoing its flag.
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
  // The caller gets no ownership: the registry gives up its share of the skin when the next load
  // finishes.
  return entry == registry_.end() ? nullptr : entry->second.get();
}

const Skin& SkinRegistryBase::Get(int32_t skin_id) const {
  const Skin* skin = Find(skin_id);
  return skin ? *skin : *default_;
}

}  // namespace tandemere::client
