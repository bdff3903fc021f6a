/*
 * Loads the skins and looks them up for the presentation. The engine keeps one ContentServiceState
 * with the refresh signal and, once initialised, the registries; the service's methods reach both
 * through State(). FloodLoad opens the catalog and sets the registries loading, and each
 * completion checks whether the others are done too, at which point the signal is raised. The
 * lookups turn a state's ids into pointers to skins that the registries own, and give empty
 * content before initialisation.
 */
#include "client/Avatars/presentation-layer/ContentService.h"

#include "client/Avatars/presentation-layer/Skins.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

/// The registries of one initialisation, and their load.
class SkinRegistries {
 public:
  // The callbacks made by Add capture `this`, so the object must stay at the address where it was
  // built and can't be moved.
  SkinRegistries(std::string catalog_path, Signal<>& on_content_refresh)
      : catalog_path_(std::move(catalog_path)), on_content_refresh_(on_content_refresh) {
    // The parts come first and in their order, so that a part is an index.
    Add<HeadSkin>("Head skins loaded ");
    Add<HairSkin>("Hair skins loaded ");
    Add<EyebrowsSkin>("Eyebrows skins loaded ");
    Add<EyesSkin>("Eyes skins loaded ");
    Add<EarsSkin>("Ears skins loaded ");
    Add<NoseSkin>("Nose skins loaded ");
    Add<MouthSkin>("Mouth skins loaded ");
    Add<BeardSkin>("Beard skins loaded ");
    Add<HatSkin>("Hat skins loaded ");
    Add<GlassesSkin>("Glasses skins loaded ");
    Add<EarringsSkin>("Earrings skins loaded ");
    Add<GlovesSkin>("Gloves skins loaded ");
    Add<ShirtSkin>("Shirt skins loaded ");
    Add<PantsSkin>("Pants skins loaded ");
    Add<ShoesSkin>("Shoes skins loaded ");
    Locomotion = &Add<LocomotionAnimationSkin>("Locomotion Animation skins loaded ");
    Standalone = &Add<StandaloneAnimationSkin>("Standalone Animation skins loaded ");
    Icons = &Add<IconSkin>("Icon skins loaded ");
    Bubbles = &Add<BubbleSkin>("Bubble skins loaded ");
    Fonts = &Add<FontSkin>("Font skins loaded ");
  }

  // Works only while the part registries are added first and in the order of IndexOf.
  const SkinRegistryBase& Of(TuvletPart part) const { return *entries_[IndexOf(part)].Registry; }

  void FloodLoad() {
    // Taken ahead of the catalog, so the logged load time includes opening it.
    load_start_ = Engine::Current().Time().Real().Now();
    // A catalog that fails to load throws before any registry has started.
    if (!Engine::Current().Content().LoadCatalog(catalog_path_))
      throw ContentError(Format("There is no content catalog at {0}.", catalog_path_));
    for (const Entry& entry : entries_) entry.Registry->LoadSkins(std::string(entry.Label));
  }

  bool IsFullyLoaded() const {
    return std::ranges::all_of(entries_, [](const Entry& entry) { return entry.Registry->IsLoaded(); });
  }

  const SkinRegistry<LocomotionAnimationSkin>* Locomotion;
  const SkinRegistry<StandaloneAnimationSkin>* Standalone;
  const SkinRegistry<IconSkin>* Icons;
  const SkinRegistry<BubbleSkin>* Bubbles;
  const SkinRegistry<FontSkin>* Fonts;

 private:
  struct Entry {
    std::unique_ptr<SkinRegistryBase> Registry;
    std::string_view Label;
    /// What the log says ahead of its count.
    std::string_view Report;
  };

  template <class Kind>
  const SkinRegistry<Kind>& Add(std::string_view report) {
    // This reference holds only until the next emplace_back, which may move the entries. The
    // registry itself is on the heap, so the reference returned below and the pointers kept from
    // it survive the vector's growth.
    Entry& entry = entries_.emplace_back(Entry{std::make_unique<SkinRegistry<Kind>>(), Kind::kBucket, report});
    completions_ += entry.Registry->RegisterOnCompleteAction([this] { OnRegistryLoaded(); });
    return static_cast<SkinRegistry<Kind>&>(*entry.Registry);
  }

  // Runs at the completion of each registry and returns early while another is still loading, so
  // the counts and the refresh wait for the last one.
  void OnRegistryLoaded() const {
    if (!IsFullyLoaded()) return;
    for (const Entry& entry : entries_) Log::Info(Format("{0}{1}", entry.Report, entry.Registry->CountLoadedSkins()));
    Log::Info(Format("Load time: {0}", static_cast<float>(Engine::Current().Time().Real().Now() - load_start_)));
    on_content_refresh_.Raise();
  }

  std::string catalog_path_;
  Signal<>& on_content_refresh_;
  double load_start_ = 0;
  std::vector<Entry> entries_;
  // Declared after the entries, so it is destroyed before the registries it is subscribed to.
  Subscriptions completions_;
};

/// Keeps the service's state with the engine, whose assets the skins are.
struct ContentServiceState final : Module {
  explicit ContentServiceState(Engine&) {}

  // Kept outside the registries, so subscribers can come before initialisation and stay when the
  // registries are made anew.
  Signal<> OnContentRefresh;
  /// Empty until the service is initialised.
  std::optional<SkinRegistries> Registries;
};

ContentServiceState& State() { return Engine::Current().Get<ContentServiceState>(); }

}  // namespace

void ContentService::InitializeContentService(std::string catalog_path) {
  Log::Info("Inicializated");
  // Builds the registries in place, which their captured `this` requires. Calling it again
  // destroys the former ones first, and with them the skins that earlier lookups pointed to.
  State().Registries.emplace(std::move(catalog_path), OnContentRefresh());
}

void ContentService::FloodLoad() {
  if (auto& registries = State().Registries) Guarded([&] { registries->FloodLoad(); });
}

bool ContentService::IsFullyLoaded() {
  const auto& registries = State().Registries;
  // An empty optional answers false, so false can mean either not initialised or still loading.
  return registries && registries->IsFullyLoaded();
}

Signal<>& ContentService::OnContentRefresh() { return State().OnContentRefresh; }

AvatarContent ContentService::LoadAvatarStateContent(const TuvletAvatarState& state) {
  const auto& registries = State().Registries;
  if (!registries) return {};
  AvatarContent content;
  for (const TuvletPartInfo& part : kTuvletParts) {
    // Leaves the part's slot null, so a caller can tell an unchanged part from one that fell back
    // to a default skin.
    if (StateConventions::IsNoChange(state.*part.Id)) continue;
    const Skin& skin = registries->Of(part.Part).Get(state.*part.Id);
    // The cast is unchecked: it relies on the entries found by part holding nothing but part
    // skins.
    content.Skins[IndexOf(part.Part)] = static_cast<const TuvletPartSkin*>(&skin);
  }
  return content;
}

TuvletAnimationContent ContentService::LoadAnimationStateContent(const TuvletAnimationState& state) {
  const auto& registries = State().Registries;
  if (!registries) return {};
  // Both special ids give null here, so the result doesn't tell "no change" from "none".
  // Locomotion below treats only kNoChangeId that way and looks up any other id.
  const auto standalone = [&](int32_t id) {
    return id == kNoChangeId || id == kNoneId ? nullptr : &registries->Standalone->Get(id);
  };
  return {state.Locomotion == kNoChangeId ? nullptr : &registries->Locomotion->Get(state.Locomotion),
          standalone(state.TorsoStandalone), standalone(state.LegsStandalone)};
}

TuvletOverlayContent ContentService::LoadOverlayStateContent(const TuvletOverlayState& state) {
  const auto& registries = State().Registries;
  if (!registries) return {};
  // No id is checked for a special value, so each goes to its registry, and the font is looked up
  // under kFallbackId whatever the state says.
  return {.StatusIcon = &registries->Icons->Get(state.StatusIconSkin),
          .ThoughtBubble = &registries->Bubbles->Get(state.BubbleSkin),
          .ThoughtBubbleIcon = &registries->Icons->Get(state.BubbleIconSkin),
          .OverheadTextFontSkin = &registries->Fonts->Get(kFallbackId)};
}

int ContentService::CountLoaded(TuvletPart part) {
  const auto& registries = State().Registries;
  return registries ? registries->Of(part).CountLoadedSkins() : 0;
}

// Zero before initialisation, with the buffer left untouched.
int ContentService::GetLoadedIds(TuvletPart part, std::span<int32_t> id_buffer) {
  const auto& registries = State().Registries;
  return registries ? registries->Of(part).PeekLoadedSkins(id_buffer) : 0;
}

}  // namespace tandemere::client
