#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::client {

/// A colour property of a shader, and the two values between which it pulses.
struct PulseColourProp {
  static void Describe(Fields<PulseColourProp>& fields);

  std::string PropName;
  Color StartColor = kClear;
  Color EndColor = kClear;
};

/// The same for a number.
struct FloatProp {
  static void Describe(Fields<FloatProp>& fields);

  std::string PropName;
  float StartFloat = 0;
  float EndFloat = 0;
};

/// What a highlight pulses, and how fast.
struct InteractableFXConfig final : DataAsset {
  static void Describe(Fields<InteractableFXConfig>& fields);

  /// Its values of the properties are the look without a highlight.
  std::shared_ptr<Material> DefaultMaterial;
  /// The seconds of half a cycle. The rise itself always takes one, so a longer pulse rests at its peak.
  float PulseDuration = 1;
  std::vector<PulseColourProp> ColourProps;
  std::vector<FloatProp> FloatProps;
};

/// A highlight that pulses some shader properties of a model's renderers, and leaves their other overrides, such as
/// their recolouring, alone. It is on while the component is enabled, so author it disabled.
class InteractableFX final : public Component {
 public:
  static void Describe(Fields<InteractableFX>& fields);

  /// Takes the renderers on and below an object. Call it again when they change.
  void Initialize(const SceneObject& target_renderer_parent);
  /// Starts the pulse from its beginning.
  void Enable();
  /// Restores the default look at once.
  void Disable();

 private:
  void OnLate() override;

  void CachePreviousProperties();
  void ApplyPreviousProperties() { Write(previous_color_props_, previous_float_props_, 0); }
  void Write(std::span<const PulseColourProp> colours, std::span<const FloatProp> floats, float factor);

  std::shared_ptr<InteractableFXConfig> fx_config_;
  std::vector<Handle<Renderer>> renderers_;
  /// Kept for its memory.
  PropertyBlock property_block_;
  float timer_ = 0;
  // The default look, as start values.
  std::vector<PulseColourProp> previous_color_props_;
  std::vector<FloatProp> previous_float_props_;
};

}  // namespace tandemere::client
