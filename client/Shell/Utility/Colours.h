#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/Fields.h"

namespace tandemere::client {

/// Hue, saturation and lightness, each from 0 to 1.
struct ColourHSL {
  ColourHSL() = default;
  ColourHSL(float h, float s, float l) : H(h), S(s), L(l) {}
  explicit ColourHSL(const engine::Color& rgb);

  engine::Color ToRGB() const;
  /// The hue takes the shorter way round; `t` is clamped.
  static ColourHSL Lerp(ColourHSL one, ColourHSL two, float t);

  float H = 0;
  float S = 0;
  float L = 0;
};

/// Hue, saturation and value, each from 0 to 1.
struct ColourHSV {
  engine::Color ToRGB() const;
  /// The hue takes the shorter way round; `t` is clamped.
  static ColourHSV Lerp(ColourHSV one, ColourHSV two, float t);
  std::string ToString() const;

  float H = 0;
  float S = 0;
  float V = 0;
};

/// An authored colour: `{"color": ...}`, or in the older form `{"r": ..., "g": ..., "b": ..., "a": ...}`.
class SerializableColor {
 public:
  static void Describe(engine::Fields<SerializableColor>& fields);

  /// The older fields stand in for a colour that is transparent black.
  engine::Color Color() const;

 private:
  engine::Color color_ = engine::kClear;
  float r_ = 0;
  float g_ = 0;
  float b_ = 0;
  float a_ = 0;
};

/// Conversions ignore alpha and give opaque colours, unless they say otherwise.
namespace ColourUtility {

ColourHSL RGBToHSL(const engine::Color& rgb);
engine::Color HSLToRGB(double h, double s, double l);
ColourHSV RGBtoHSV(const engine::Color& colour);
engine::Color HSVtoRGB(ColourHSV hsv);
engine::Color RYBtoRGB(float red, float yellow, float blue);

/// "RRGGBB".
std::string ColourToHex(engine::Color32 colour);
/// Truncates each channel, so 0.5 is "7F".
std::string ColourToHex(const engine::Color& colour);
/// Reads "RRGGBB" or "RRGGBBAA", ignoring every "0x" and "#". Throws ArgumentError.
engine::Color HexToColour(std::string_view text);

}  // namespace ColourUtility
}  // namespace tandemere::client
