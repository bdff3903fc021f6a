#pragma once

#include <span>

#include "client/Avatars/presentation-layer/Skins.h"

namespace tandemere::client {

// The skins that a state names; null where it names none. They belong to the registries, so don't keep them.

struct AvatarContent {
  std::array<const TuvletPartSkin*, kTuvletParts.size()> Skins{};

  const TuvletPartSkin* operator[](TuvletPart part) const { return Skins[IndexOf(part)]; }
};

struct TuvletAnimationContent {
  const client::LocomotionAnimationSkin* LocomotionAnimationSkin = nullptr;
  const StandaloneAnimationSkin* TorsoStandaloneAnimationSkin = nullptr;
  const StandaloneAnimationSkin* LegsStandaloneAnimationSkin = nullptr;
};

struct TuvletOverlayContent {
  const IconSkin* StatusIcon = nullptr;
  const BubbleSkin* ThoughtBubble = nullptr;
  const IconSkin* ThoughtBubbleIcon = nullptr;
  const FontSkin* OverheadTextFontSkin = nullptr;
};

/// The presentation's one source of content: a registry for each kind of skin, alive as long as the engine. Until it
/// has been initialised it has nothing to give; from then on an id that no loaded skin carries gives a default skin.
class ContentService {
 public:
  /// Makes every registry anew, holding only its default skin.
  static void InitializeContentService(std::string catalog_path);
  /// Starts to load the catalog and every skin that it lists. Does nothing before initialisation.
  static void FloodLoad();
  /// Whether it is initialised and no registry is in the middle of a load.
  static bool IsFullyLoaded();
  /// Raised when the last registry has finished its load.
  static Signal<>& OnContentRefresh();

  static AvatarContent LoadAvatarStateContent(const TuvletAvatarState& state);
  static TuvletAnimationContent LoadAnimationStateContent(const TuvletAnimationState& state);
  /// Gives all four skins whatever the ids are.
  static TuvletOverlayContent LoadOverlayStateContent(const TuvletOverlayState& state);
  /// Emotes have no registry.
  static const EmoteSkin* LoadEmoteStateContent(const TuvletEmoteState&) { return nullptr; }

  static int CountLoaded(TuvletPart part);
  /// Writes as many of a part's loaded ids as fit, and returns how many that were.
  static int GetLoadedIds(TuvletPart part, std::span<int32_t> id_buffer);

  // The same two, by the part's name.

  static int HeadCountLoaded() { return CountLoaded(TuvletPart::Head); }
  static int HairCountLoaded() { return CountLoaded(TuvletPart::Hair); }
  static int EyebrowsCountLoaded() { return CountLoaded(TuvletPart::Eyebrows); }
  static int EyesCountLoaded() { return CountLoaded(TuvletPart::Eyes); }
  static int EarsCountLoaded() { return CountLoaded(TuvletPart::Ears); }
  static int NoseCountLoaded() { return CountLoaded(TuvletPart::Nose); }
  static int MouthCountLoaded() { return CountLoaded(TuvletPart::Mouth); }
  static int BeardCountLoaded() { return CountLoaded(TuvletPart::Beard); }
  static int HatCountLoaded() { return CountLoaded(TuvletPart::Hat); }
  static int GlassesCountLoaded() { return CountLoaded(TuvletPart::Glasses); }
  static int EarringsCountLoaded() { return CountLoaded(TuvletPart::Earrings); }
  static int GlovesCountLoaded() { return CountLoaded(TuvletPart::Gloves); }
  static int ShirtCountLoaded() { return CountLoaded(TuvletPart::Shirt); }
  static int PantsCountLoaded() { return CountLoaded(TuvletPart::Pants); }
  static int ShoesCountLoaded() { return CountLoaded(TuvletPart::Shoes); }

  static int HeadGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Head, ids); }
  static int HairGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Hair, ids); }
  static int EyebrowsGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Eyebrows, ids); }
  static int EyesGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Eyes, ids); }
  static int EarsGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Ears, ids); }
  static int NoseGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Nose, ids); }
  static int MouthGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Mouth, ids); }
  static int BeardGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Beard, ids); }
  static int HatGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Hat, ids); }
  static int GlassesGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Glasses, ids); }
  static int EarringsGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Earrings, ids); }
  static int GlovesGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Gloves, ids); }
  static int ShirtGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Shirt, ids); }
  static int PantsGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Pants, ids); }
  static int ShoesGetLoadedIds(std::span<int32_t> ids) { return GetLoadedIds(TuvletPart::Shoes, ids); }
};

}  // namespace tandemere::client
