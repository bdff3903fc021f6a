#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/Avatars/presentation-layer/TuvletState.h"
#include "platform/core/Guid.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::engine {
class Font;
class Material;
class Mesh;
class Texture;
struct AnimationClip;
}  // namespace tandemere::engine

namespace tandemere::client {

/// How a skin's GUID becomes the id that states carry.
struct IdHandling {
  /// The GUID's last four bytes as a little-endian number; nothing for a text that is not a GUID.
  static std::optional<int32_t> TryExtractInt(std::string_view guid) {
    const std::optional<core::Guid> parsed = core::Guid::TryParse(guid);
    if (!parsed) return std::nullopt;
    uint32_t id = 0;
    for (int i = 0; i < 4; ++i) id |= uint32_t{parsed->Bytes[12 + i]} << (8 * i);
    return static_cast<int32_t>(id);
  }
};

/// One thing that an avatar can be drawn with, found by the id that states carry. A kind with a registry names its
/// `kBucket`: the label of its skins in the catalog, and the folder of its default.
class Skin : public DataAsset {
 public:
  /// "skinId" is a number, or the GUID that the number is extracted from.
  static void Describe(Fields<Skin>& fields);

  int32_t GetID() const { return SkinId; }
  /// When a registry takes it in, and on a default skin whenever its registry has finished a load.
  virtual void OnLoad() {}
  /// Fills a new skin from its kind's default asset. One that can't be loaded is logged, and leaves the fields empty.
  virtual void SetDefault() {}

  int32_t SkinId = 0;
};

/// A mesh for one part of an avatar.
class TuvletPartSkin : public Skin {
 public:
  static void Describe(Fields<TuvletPartSkin>& fields);

  std::shared_ptr<engine::Mesh> Mesh;
  std::shared_ptr<engine::Material> Material;

 protected:
  void CopyDefault(std::string_view bucket);
};

/// The base of one part's kind of skin.
template <TuvletPart kPart>
class SkinOfPart : public TuvletPartSkin {
 public:
  static constexpr std::string_view kBucket = kTuvletParts[IndexOf(kPart)].Name;

  void SetDefault() final { CopyDefault(kBucket); }
};

class HeadSkin final : public SkinOfPart<TuvletPart::Head> {};
class HairSkin final : public SkinOfPart<TuvletPart::Hair> {};
class EyebrowsSkin final : public SkinOfPart<TuvletPart::Eyebrows> {};
class EyesSkin final : public SkinOfPart<TuvletPart::Eyes> {};
class EarsSkin final : public SkinOfPart<TuvletPart::Ears> {};
class NoseSkin final : public SkinOfPart<TuvletPart::Nose> {};
class MouthSkin final : public SkinOfPart<TuvletPart::Mouth> {};
class BeardSkin final : public SkinOfPart<TuvletPart::Beard> {};
class HatSkin final : public SkinOfPart<TuvletPart::Hat> {};
class GlassesSkin final : public SkinOfPart<TuvletPart::Glasses> {};
class EarringsSkin final : public SkinOfPart<TuvletPart::Earrings> {};
class GlovesSkin final : public SkinOfPart<TuvletPart::Gloves> {};
class ShirtSkin final : public SkinOfPart<TuvletPart::Shirt> {};
class PantsSkin final : public SkinOfPart<TuvletPart::Pants> {};

class ShoesSkin final : public SkinOfPart<TuvletPart::Shoes> {
 public:
  static void Describe(Fields<ShoesSkin>& fields);

  /// How far up the leg the shoes reach.
  float OcclusionHeight = 0;
};

/// The nine clips that an avatar stands, walks and runs with. The eight gaits must be in step.
class LocomotionAnimationSkin final : public Skin {
 public:
  static constexpr std::string_view kBucket = "locomotion_animation";
  static void Describe(Fields<LocomotionAnimationSkin>& fields);
  void SetDefault() override;

  std::shared_ptr<AnimationClip> Stand;
  std::shared_ptr<AnimationClip> WalkForward;
  std::shared_ptr<AnimationClip> WalkLeft;
  std::shared_ptr<AnimationClip> WalkBackwards;
  std::shared_ptr<AnimationClip> WalkRight;
  std::shared_ptr<AnimationClip> RunForward;
  std::shared_ptr<AnimationClip> RunLeft;
  std::shared_ptr<AnimationClip> RunBackwards;
  std::shared_ptr<AnimationClip> RunRight;
  /// `AnimationClipPlayableLocomotion` says how the first two set the blend and the pace.
  float CycleDuration = 0;
  float StrideWalk = 0;
  float StrideRun = 0;
};

/// A clip for the upper or the lower body.
class StandaloneAnimationSkin final : public Skin {
 public:
  static constexpr std::string_view kBucket = "standalone_animation";
  static void Describe(Fields<StandaloneAnimationSkin>& fields);
  void SetDefault() override;

  std::shared_ptr<AnimationClip> Clip;
};

/// The base of the skins that are one picture.
class ImageSkin : public Skin {
 public:
  static void Describe(Fields<ImageSkin>& fields);

  std::shared_ptr<Texture> ImageMedium;
};

/// A picture beside the name or inside the thought bubble.
class IconSkin final : public ImageSkin {
 public:
  static constexpr std::string_view kBucket = "icon";
  void SetDefault() override;
};

/// A thought bubble.
class BubbleSkin final : public ImageSkin {
 public:
  static constexpr std::string_view kBucket = "bubble";
  void SetDefault() override;
};

/// The lettering of names.
class FontSkin final : public Skin {
 public:
  static constexpr std::string_view kBucket = "font";
  static void Describe(Fields<FontSkin>& fields);
  /// Appends the fallbacks to the base font's.
  void OnLoad() override;
  void SetDefault() override;

  std::shared_ptr<Font> BaseFont;
  /// Only carried: the engine draws every font from distance fields of one size.
  int DynamicSamplingPointSize = 0;
  std::vector<std::shared_ptr<Font>> FallbackFonts;
};

class EmoteSkin final : public Skin {
 public:
  static void Describe(Fields<EmoteSkin>& fields);

  /// Its top object has a `TuvletEmoteView`.
  TemplateRef EmoteView;
};

class PropSkin final : public Skin {
 public:
  static void Describe(Fields<PropSkin>& fields);

  /// Its top object has a `PropView`.
  TemplateRef PropView;
};

/// The pieces that couches of any length are put together from.
class CouchSkin final : public Skin {
 public:
  static void Describe(Fields<CouchSkin>& fields);

  std::shared_ptr<Mesh> Single;
  std::shared_ptr<Mesh> Left;
  std::shared_ptr<Mesh> Middle;
  std::shared_ptr<Mesh> Right;
  std::shared_ptr<Mesh> Corner;
};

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
