/*
 * Converts colours between RGB, HSL, HSV, RYB and hexadecimal text, and blends them by hue. Both
 * hue models share HueOf on the way in and InSextant on the way out, with the hue circle scaled to
 * 0..1 and cut into six parts. Greys have no hue, so they are handled before either helper is
 * reached.
 */
#include "client/Shell/Utility/Colours.h"

#include "client/Prelude.h"
#include "platform/core/Numeric.h"
#include "platform/core/Text.h"

namespace tandemere::client {
namespace {

float LerpHue(float from, float to, float t) {
  // Hues more than half a circle apart are blended across the seam. From 0.9 to 0.1 the target
  // becomes 1.1, so t = 0.75 gives 1.05, which wraps to 0.05.
  if (to - from > 0.5f) {
    from += 1;
  } else if (from - to > 0.5f) {
    to += 1;
  }
  return std::fmod(Lerp(from, to, t), 1.f);
}

/// The hue of a colour that isn't grey, from 0 up to 1.
float HueOf(const Color& rgb, float min, float delta) {
  // The smallest channel picks a third of the circle, and the difference of the other two gives
  // the place within it. Orange (1, 0.5, 0) has blue smallest: (1 - 0.5) / 6 is about 0.083. Blue
  // must be tested before green, because pure red ties on both and the green formula would give it
  // 1 instead of 0. A delta of zero would divide by zero.
  if (rgb.R == min) return (3 - (rgb.G - rgb.B) / delta) / 6;
  if (rgb.B == min) return (1 - (rgb.R - rgb.G) / delta) / 6;
  return (5 - (rgb.B - rgb.R) / delta) / 6;
}

/// The colour in one sixth of the hue circle, whose middle channel is either rising or falling there.
Color InSextant(int sextant, float max, float min, float rising, float falling) {
  // Even sextants use the rising channel and odd ones the falling. From yellow to green, in
  // sextant 1, red falls while green stays at the maximum.
  switch (sextant) {
    case 0: return {max, rising, min};
    case 1: return {falling, max, min};
    case 2: return {min, max, rising};
    case 3: return {min, falling, max};
    case 4: return {rising, min, max};
    default: return {max, min, falling};
  }
}

Color Grey(float level) { return {level, level, level}; }

}  // namespace

ColourHSL::ColourHSL(const Color& rgb) : ColourHSL(ColourUtility::RGBToHSL(rgb)) {}

Color ColourHSL::ToRGB() const { return ColourUtility::HSLToRGB(H, S, L); }

ColourHSL ColourHSL::Lerp(ColourHSL one, ColourHSL two, float t) {
  return {LerpHue(one.H, two.H, t), engine::Lerp(one.S, two.S, t), engine::Lerp(one.L, two.L, t)};
}

Color ColourHSV::ToRGB() const { return ColourUtility::HSVtoRGB(*this); }

ColourHSV ColourHSV::Lerp(ColourHSV one, ColourHSV two, float t) {
  return {LerpHue(one.H, two.H, t), engine::Lerp(one.S, two.S, t), engine::Lerp(one.V, two.V, t)};
}

std::string ColourHSV::ToString() const { return Format("{0}, {1}, {2}", H, S, V); }

void SerializableColor::Describe(Fields<SerializableColor>& fields) {
  fields.Authored("color", &SerializableColor::color_);
  fields.Authored("r", &SerializableColor::r_);
  fields.Authored("g", &SerializableColor::g_);
  fields.Authored("b", &SerializableColor::b_);
  fields.Authored("a", &SerializableColor::a_);
}

Color SerializableColor::Color() const {
  // Alpha is part of the sum, so an authored opaque black counts as set and is kept.
  const bool is_clear = glm::dot(color_.ToVec4(), color_.ToVec4()) < 1e-10f;
  return is_clear ? engine::Color{r_, g_, b_, a_} : color_;
}

namespace ColourUtility {

ColourHSL RGBToHSL(const Color& rgb) {
  const auto [min, max] = std::minmax({rgb.R, rgb.G, rgb.B});
  const float lightness = (max + min) / 2;
  const float delta = max - min;
  // Black and greys leave here, before delta could be used as a divisor.
  if (lightness <= 0 || delta <= 0) return {0, 0, lightness};
  // Unlike HSV, this form gives pure red the hue at the end of the circle.
  const float hue = rgb.G == min && rgb.B == min ? 1 : HueOf(rgb, min, delta);
  // Saturation is delta as a share of the largest delta possible at this lightness. For (1, 0.5,
  // 0.5) that is 0.5 / (2 - 1.5) = 1.
  return {hue, delta / (lightness <= 0.5f ? max + min : 2 - max - min), lightness};
}

Color HSLToRGB(double h, double s, double l) {
  const double max = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const int sextant = ToInt(6 * h);
  // Sextant 6 is let through because RGBToHSL gives pure red a hue of 1; the remainder below turns
  // it into sextant 0.
  if (max <= 0 || sextant < 0 || sextant > 6) return Grey(static_cast<float>(l));
  const double min = 2 * l - max;
  const double step = (max - min) * (6 * h - sextant);
  return InSextant(sextant % 6, static_cast<float>(max), static_cast<float>(min), static_cast<float>(min + step),
                   static_cast<float>(max - step));
}

ColourHSV RGBtoHSV(const Color& colour) {
  const auto [min, max] = std::minmax({colour.R, colour.G, colour.B});
  const float delta = max - min;
  // Channels that are almost equal count as grey, which keeps rounding noise from producing an
  // arbitrary hue.
  if (Approximately(delta, 0)) return {0, 0, max};
  return {HueOf(colour, min, delta), delta / max, max};
}

Color HSVtoRGB(ColourHSV hsv) {
  const auto [h, s, v] = hsv;
  if (v <= 0) return kBlack;
  if (s <= 0) return Grey(v);
  // A hue of 1 or more is taken as red, which keeps the sextant below 6. A hue of 0.25 gives a
  // turn of 1.5: sextant 1, half way through, so full saturation and value give (0.5, 1, 0).
  const float turn = h >= 1 ? 0 : 6 * h;
  const int sextant = ToInt(turn);
  const float part = turn - static_cast<float>(sextant);
  return InSextant(sextant, v, v * (1 - s), v * (1 - s * (1 - part)), v * (1 - s * part));
}

Color RYBtoRGB(float red, float yellow, float blue) { return {Clamp01(red + yellow), yellow, blue}; }

std::string ColourToHex(Color32 colour) { return fmt::format("{:02X}{:02X}{:02X}", colour.R, colour.G, colour.B); }

std::string ColourToHex(const Color& colour) {
  const auto byte = [](float channel) { return static_cast<uint8_t>(ToInt(channel * 255)); };
  return ColourToHex(Color32{byte(colour.R), byte(colour.G), byte(colour.B)});
}

Color HexToColour(std::string_view text) {
  const std::string digits = Replace(Replace(text, "0x", ""), "#", "");
  const bool has_alpha = digits.size() == 8;
  // Unless there are exactly eight digits, anything after the sixth is ignored.
  const std::optional<std::vector<uint8_t>> bytes = FromHex(has_alpha ? digits : digits.substr(0, 6));
  // The size check catches text that is valid but too short, such as "FFFF", which holds only two
  // bytes.
  if (!bytes || bytes->size() < 3) throw ArgumentError(Format("\"{0}\" is not a hexadecimal colour.", text));
  return Color::FromBytes({(*bytes)[0], (*bytes)[1], (*bytes)[2], has_alpha ? (*bytes)[3] : uint8_t{255}});
}

}  // namespace ColourUtility
}  // namespace tandemere::client
