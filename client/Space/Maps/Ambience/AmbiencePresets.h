#pragma once

#include <memory>
#include <string>

#include "client/Space/Maps/Ambience/AmbienceState.h"
#include "platform/engine/scene/Template.h"

namespace tandemere::client {

/// A preset of the main light and of the rim light on avatars.
class AmbienceLighting final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceLighting>& fields);

  /// "default" for a preset without an id.
  std::string UUID() const;
  /// A state that is zero but for this lighting.
  AmbienceState GetAsState() const;
  void SetOnState(AmbienceState& state) const { state.TakeLighting(GetAsState()); }

 private:
  std::string uuid_;
  Color light_colour_ = kWhite;
  float light_intensity_ = 1;
  /// Euler angles in degrees.
  Vec3 light_rotation_{0};
  float shadow_strength_ = 0.6f;
  Color rim_color_ = kWhite;
  Vec3 rim_light_direction_{0.7f, -0.5f, 2};
  float rim_min_ = 0.61f;
  float rim_max_ = 1.05f;
};

/// A preset of the sky's gradient.
class AmbienceBackgroundColor final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceBackgroundColor>& fields);

  /// "default" for a preset without an id.
  std::string UUID() const;
  void SetOnState(AmbienceState& state) const;

 private:
  std::string uuid_;
  Color top_colour_{0, 0, 1, 1};
  Color middle_colour_{0, 1, 0, 1};
  Color bottom_colour_{1, 0, 0, 1};
  float middle_point_ = 0.5f;
};

/// An effect that fills a map, such as falling snow.
class AmbienceFX final : public DataAsset {
 public:
  static void Describe(Fields<AmbienceFX>& fields);

  const std::string& UUID() const { return uuid_; }
  const Template& TemplateFX() const { return Require(template_fx_, "template"); }

 private:
  std::string uuid_;
  TemplateRef template_fx_;
};

}  // namespace tandemere::client
