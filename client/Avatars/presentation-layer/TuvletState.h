#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/Prelude.h"

namespace tandemere::client {

/// What the small skin ids of a state mean. Every id but `NoChange` is looked up, and one that no skin carries shows
/// the default skin; only standalone clips, icons and bubbles take `ChangeToNone` for nothing.
enum class StateSemantics : int32_t { NoChange, ChangeToNone, ChangeToFallback, LocalOverride, ChangeToId };

inline constexpr int32_t kNoChangeId = static_cast<int32_t>(StateSemantics::NoChange);
inline constexpr int32_t kNoneId = static_cast<int32_t>(StateSemantics::ChangeToNone);
inline constexpr int32_t kFallbackId = static_cast<int32_t>(StateSemantics::ChangeToFallback);

enum class CircleMode : int32_t { NoChange, NoCircle, ShowCircle };
enum class BlockedMode : int32_t { NoChange, NotBlocked, Blocked };

/// The values by which a field of a state asks to keep what is shown.
struct StateConventions {
  static bool IsNoChange(int32_t id) { return id == kNoChangeId; }
  static bool IsNoChange(const Color& color) { return glm::dot(color.ToVec4(), color.ToVec4()) < 1e-10f; }
  /// An empty text is a change.
  static bool IsNoChange(const std::optional<std::string>& text) { return !text; }
  static bool IsNoChange(const Vec4& body_type) { return glm::any(glm::lessThan(body_type, Vec4(0))); }
  static bool IsNoChange(CircleMode mode) { return mode == CircleMode::NoChange; }
  static bool IsNoChange(BlockedMode mode) { return mode == BlockedMode::NoChange; }
};

}  // namespace tandemere::client

// The plain values that an avatar is drawn from. All but the frame state are laid over what is shown already, so a
// sender fills only what it wants to change: a default-constructed record is its `NoChange` preset.
namespace tandemere::client {

/// Where an avatar is and how it is steered. Always applied whole.
struct TuvletFrameState {
  /// Relative to the presentation's root.
  Vec3 Position{0};
  /// Only its heading is used.
  Quat Rotation = kIdentity;
  float Scale = 1;
  Vec3 Velocity{0};
  /// In the world. Its length on the ground is the speed of the gait.
  Vec3 Joystick{0};

  bool operator==(const TuvletFrameState&) const = default;
};

/// The gaits, and the clips that play over them on the upper and the lower body. Times are presentation times.
struct TuvletAnimationState {
  int32_t Locomotion = kNoChangeId;
  double LocomotionStartTime = 0;
  int32_t TorsoStandalone = kNoChangeId;
  double TorsoStandaloneStartTime = 0;
  float TorsoStandaloneSpeed = 1;
  int32_t LegsStandalone = kNoChangeId;
  double LegsStandaloneStartTime = 0;
  float LegsStandaloneSpeed = 1;

  static TuvletAnimationState NoChange() { return {}; }
  static TuvletAnimationState None(double start_time);
  static TuvletAnimationState Fallback(double start_time);

  /// Takes each of the three channels whole, if its id is a change.
  void Layer(const TuvletAnimationState& foreground);

  bool operator==(const TuvletAnimationState&) const = default;
};

/// An avatar's build, parts and colours.
struct TuvletAvatarState {
  /// Size, muscles, curves and height, each from 0 to 1.
  Vec4 BodyType{-1};
  Color SkinColor = kClear;

  int32_t HeadId = kNoChangeId;
  int32_t HairId = kNoChangeId;
  int32_t EyebrowsId = kNoChangeId;
  int32_t EyesId = kNoChangeId;
  int32_t EarsId = kNoChangeId;
  int32_t NoseId = kNoChangeId;
  int32_t MouthId = kNoChangeId;
  int32_t BeardId = kNoChangeId;
  int32_t HatId = kNoChangeId;
  int32_t GlassesId = kNoChangeId;
  int32_t EarringsId = kNoChangeId;
  int32_t GlovesId = kNoChangeId;
  int32_t ShirtId = kNoChangeId;
  int32_t PantsId = kNoChangeId;
  int32_t ShoesId = kNoChangeId;

  Color HeadColor = kClear;
  Color HairColor = kClear;
  Color EyebrowsColor = kClear;
  Color EyesColor = kClear;
  Color EarsColor = kClear;
  Color NoseColor = kClear;
  Color MouthColor = kClear;
  Color BeardColor = kClear;
  Color HatColor = kClear;
  Color GlassesColor = kClear;
  Color EarringsColor = kClear;
  Color GlovesColor = kClear;
  Color ShirtColor = kClear;
  Color PantsColor = kClear;
  Color ShoesColor = kClear;

  static TuvletAvatarState NoChange() { return {}; }
  static TuvletAvatarState None();
  static TuvletAvatarState Fallback();

  void Layer(const TuvletAvatarState& foreground);

  bool operator==(const TuvletAvatarState&) const = default;
};

struct TuvletEmoteState {
  int32_t EmoteId = kNoChangeId;
  double EmoteStartTime = 0;

  static TuvletEmoteState NoChange() { return {}; }
  static TuvletEmoteState None(double start_time) { return {kNoneId, start_time}; }
  static TuvletEmoteState Fallback(double start_time) { return {kFallbackId, start_time}; }

  void Layer(const TuvletEmoteState& foreground);

  bool operator==(const TuvletEmoteState&) const = default;
};

/// What is drawn around an avatar.
struct TuvletOverlayState {
  std::optional<std::string> OverheadText;
  std::optional<std::string> OverheadSubText;
  /// Of the name and the circle.
  engine::Color Color = kClear;
  engine::Color SubtextColor = kClear;
  client::CircleMode CircleMode = client::CircleMode::NoChange;
  /// 1 while the user speaks. Only a negative value is no change, so the `NoChange` preset resets it.
  float SpeechEffect = 0;
  int32_t StatusIconSkin = kNoChangeId;
  int32_t BubbleSkin = kNoChangeId;
  int32_t BubbleIconSkin = kNoChangeId;
  BlockedMode GhostMode = BlockedMode::NoChange;

  static TuvletOverlayState NoChange() { return {}; }
  static TuvletOverlayState None();
  static TuvletOverlayState Fallback();

  void Layer(const TuvletOverlayState& foreground);

  bool operator==(const TuvletOverlayState&) const = default;
};

/// One avatar.
struct TuvletState {
  /// The avatar's key in the presentation, which the sender chooses.
  int32_t InstanceId = 0;
  TuvletFrameState FrameState;
  TuvletAnimationState AnimationState;
  TuvletAvatarState AvatarState;
  TuvletEmoteState EmoteState;
  TuvletOverlayState OverlayState;

  static TuvletState NoChange(int32_t instance_id);
  static TuvletState None(int32_t instance_id, double start_time);
  static TuvletState Fallback(int32_t instance_id, double start_time);
  /// The fallback look, standing, with nothing around it: what a new avatar's state is built on.
  static TuvletState Neutral(int32_t instance_id, double start_time);
};

/// The pieces that an avatar is put together from.
enum class TuvletPart : uint8_t {
  Head,
  Hair,
  Eyebrows,
  Eyes,
  Ears,
  Nose,
  Mouth,
  Beard,
  Hat,
  Glasses,
  Earrings,
  Gloves,
  Shirt,
  Pants,
  Shoes
};

/// What one part is called, and where a state keeps it.
struct TuvletPartInfo {
  TuvletPart Part;
  /// The label of its skins in the catalog, the folder of its default skin, and its field in the avatar's view.
  std::string_view Name;
  int32_t TuvletAvatarState::*Id;
  engine::Color TuvletAvatarState::*Color;
};

/// In the order of `TuvletPart`.
inline constexpr std::array<TuvletPartInfo, 15> kTuvletParts{{
    {TuvletPart::Head, "head", &TuvletAvatarState::HeadId, &TuvletAvatarState::HeadColor},
    {TuvletPart::Hair, "hair", &TuvletAvatarState::HairId, &TuvletAvatarState::HairColor},
    {TuvletPart::Eyebrows, "eyebrows", &TuvletAvatarState::EyebrowsId, &TuvletAvatarState::EyebrowsColor},
    {TuvletPart::Eyes, "eyes", &TuvletAvatarState::EyesId, &TuvletAvatarState::EyesColor},
    {TuvletPart::Ears, "ears", &TuvletAvatarState::EarsId, &TuvletAvatarState::EarsColor},
    {TuvletPart::Nose, "nose", &TuvletAvatarState::NoseId, &TuvletAvatarState::NoseColor},
    {TuvletPart::Mouth, "mouth", &TuvletAvatarState::MouthId, &TuvletAvatarState::MouthColor},
    {TuvletPart::Beard, "beard", &TuvletAvatarState::BeardId, &TuvletAvatarState::BeardColor},
    {TuvletPart::Hat, "hat", &TuvletAvatarState::HatId, &TuvletAvatarState::HatColor},
    {TuvletPart::Glasses, "glasses", &TuvletAvatarState::GlassesId, &TuvletAvatarState::GlassesColor},
    {TuvletPart::Earrings, "earrings", &TuvletAvatarState::EarringsId, &TuvletAvatarState::EarringsColor},
    {TuvletPart::Gloves, "gloves", &TuvletAvatarState::GlovesId, &TuvletAvatarState::GlovesColor},
    {TuvletPart::Shirt, "shirt", &TuvletAvatarState::ShirtId, &TuvletAvatarState::ShirtColor},
    {TuvletPart::Pants, "pants", &TuvletAvatarState::PantsId, &TuvletAvatarState::PantsColor},
    {TuvletPart::Shoes, "shoes", &TuvletAvatarState::ShoesId, &TuvletAvatarState::ShoesColor},
}};

constexpr size_t IndexOf(TuvletPart part) { return static_cast<size_t>(part); }

}  // namespace tandemere::client
