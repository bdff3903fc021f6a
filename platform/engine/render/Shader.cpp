/*
 * Turns shader text into plain GLSL, one line at a time. The constructor passes the source to
 * Expand, which puts an engine file's expansion in place of an include line, has DeclareProperty
 * turn a property line into a uniform and a stored default, and copies other lines unchanged.
 * Included files add to the same code and defaults, so their declarations land where the include
 * stood.
 */
#include "platform/engine/render/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/core/Errors.h"

namespace tandemere::engine {
namespace {

constexpr std::string_view kInclude = "#include \"";
constexpr std::string_view kProperty = "property ";

std::string_view EngineFile(std::string_view file_name) {
  static const std::map<std::string_view, std::string_view> files{
#include "EngineShaders.inc"
  };
  const auto found = files.find(file_name);
  if (found == files.end()) throw core::ContentError(fmt::format("The engine has no shader file \"{}\"", file_name));
  return found->second;
}

/// The numbers of "0.5;" or "vec4(1, 1, 0, 0);", with zeros for the rest. Empty when there is none.
std::optional<Vec4> ParseDefault(std::string text) {
  // Reading would stop at once on the "v" of "vec4(", so all up to the bracket goes first.
  // "vec2(1, 2)" becomes "1  2)" and gives (1, 2, 0, 0).
  if (const size_t open = text.find('('); open != std::string::npos) text.erase(0, open + 1);
  std::ranges::replace(text, ',', ' ');
  std::istringstream numbers(text);
  // Keeps the point as the decimal sign, whatever the global locale.
  numbers.imbue(std::locale::classic());
  Vec4 value(0);
  int count = 0;
  for (float number = 0; count < 4 && numbers >> number; ++count) value[count] = number;
  return count > 0 ? std::optional(value) : std::nullopt;
}

}  // namespace

Shader::Shader(std::string name, std::string_view source) : name_(std::move(name)) { Expand(source); }

std::shared_ptr<Shader> Shader::BuiltIn(std::string_view name) {
  return std::make_shared<Shader>(std::string(name), EngineFile(fmt::format("{}.glsl", name)));
}

bool Shader::Declares(std::string_view name) const {
  // Textures have no entry in the defaults, so the expanded text is searched, for exactly this
  // spacing and a semicolon straight after the name.
  return defaults_.Has(name) || code_.find(fmt::format("sampler2D {};", name)) != std::string::npos;
}

void Shader::Expand(std::string_view source) {
  while (!source.empty()) {
    const std::string_view line = source.substr(0, source.find('\n'));
    // The last line may lack a newline, and dropping more characters than are left is undefined.
    source.remove_prefix(std::min(line.size() + 1, source.size()));
    if (line.starts_with(kInclude)) {
      const std::string_view rest = line.substr(kInclude.size());
      Expand(EngineFile(rest.substr(0, rest.find('"'))));
    } else if (line.starts_with(kProperty)) {
      DeclareProperty(line);
    } else {
      code_.append(line).push_back('\n');
    }
  }
}

void Shader::DeclareProperty(std::string_view line) {
  std::istringstream words{std::string(line.substr(kProperty.size()))};
  std::string type, name, equals, rest;
  words >> type >> name >> equals;
  std::getline(words, rest, ';');
  const std::optional<Vec4> value = ParseDefault(rest);
  // The spaces around "=" are required: "_Size=1;" is read whole as the name, which leaves no "="
  // and throws.
  if (equals != "=" || !value) throw core::ContentError(fmt::format("{}: malformed line \"{}\"", name_, line));
  defaults_.SetVector(name, *value);
  code_ += fmt::format("uniform {} {};\n", type, name);
}

}  // namespace tandemere::engine
