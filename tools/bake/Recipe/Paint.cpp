/*
 * Reads colours written as products, such as "red*50%". ReadProduct splits the text at each star
 * and ReadFactor resolves one piece, going back to ReadProduct for parameters and palette entries.
 * The depth passed between them stops references that go round in a circle.
 */
#include "tools/bake/Recipe/Paint.h"

#include <fmt/format.h>

#include <charconv>

namespace tandemere::bake {
namespace {

constexpr int kDeepestReference = 16;

Vec4 ReadHex(const Value& value, std::string_view text) {
  const std::string_view digits = text.substr(1);
  uint32_t bits = 0;
  const auto result = std::from_chars(digits.begin(), digits.end(), bits, 16);
  if ((digits.size() != 6 && digits.size() != 8) || result.ptr != digits.end()) {
    value.Fail(fmt::format("\"{}\" is not #rrggbb or #rrggbbaa", text));
  }
  // Six digits get full alpha: ff8000 becomes ff8000ff, so both lengths unpack alike.
  if (digits.size() == 6) bits = bits << 8 | 0xff;
  return Vec4(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f;
}

Paint ReadProduct(const Value& value, int depth);

Paint ReadFactor(const Value& value, std::string_view text, int depth) {
  if (text == "skin") return {.Replacement = {1, 0}};
  if (text == "own") return {.Replacement = {0, 1}};
  if (text.starts_with('#')) return {.Color = ReadHex(value, text)};
  if (text.starts_with('$')) return ReadProduct(value.Parameter(text.substr(1)), depth + 1);

  float number = 0;
  // A number that ends in anything but "%" falls through, so a palette name may start with digits.
  // A bare 0.5 is an opaque grey, while "50%" leaves the colour and halves the alpha.
  if (const auto result = std::from_chars(text.begin(), text.end(), number); result.ec == std::errc()) {
    const std::string_view unit(result.ptr, text.end());
    if (unit.empty()) return {.Color = {number, number, number, 1}};
    if (unit == "%") return {.Color = {1, 1, 1, number / 100}};
  }
  const Value entry = value.PaletteEntry(text);
  if (!entry) value.Fail(fmt::format("the palette has no colour \"{}\"", text));
  return ReadProduct(entry, depth + 1);
}

Paint ReadProduct(const Value& value, int depth) {
  if (depth > kDeepestReference) value.Fail("the colour refers to itself");
  const std::string text = value.Text();
  Paint product;
  // Runs while start equals the size too, so a trailing star gives an empty factor that is looked
  // up instead of ignored.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('*', start), text.size());
    const Paint factor = ReadFactor(value, std::string_view(text).substr(start, end - start), depth);
    // Colours multiply, but the larger replacement wins, so "skin*0.5" is still fully skin.
    product = {product.Color * factor.Color, glm::max(product.Replacement, factor.Replacement)};
    start = end + 1;
  }
  return product;
}

}  // namespace

Paint ReadPaint(const Value& value) { return ReadProduct(value, 0); }

std::vector<Paint> ReadGradient(const Value& value) {
  // A missing value gives one default paint, so the caller still has a stop to use.
  if (!value) return {Paint()};
  std::vector<Paint> stops;
  for (const Value& stop : value.OneOrMany()) stops.push_back(ReadPaint(stop));
  return stops;
}

}  // namespace tandemere::bake
