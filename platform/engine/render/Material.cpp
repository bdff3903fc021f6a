/*
 * Keeps shader property values in short lists and expands shader source into plain GLSL. Property
 * names and finished shader texts are each numbered through a locked, process-wide table, so that
 * later comparisons are between integers. A shader's constructor takes its source line by line:
 * includes are expanded in place, property lines become a default value and a piece of code, and
 * other lines are copied. A material starts from those defaults, and each later change of a value
 * gives its block a fresh version.
 */
#include "platform/engine/render/Material.h"

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/core/Errors.h"

namespace tandemere::engine {
namespace {

uint32_t Intern(std::string_view name) {
  // Locals, because ids are made while other files' constants are being initialised.
  static std::mutex mutex;
  static std::map<std::string, uint32_t, std::less<>> indices;
  const std::scoped_lock lock(mutex);
  if (const auto found = indices.find(name); found != indices.end()) return found->second;
  // The size is read before the insertion, so the first name gets 0 and the second 1. Nothing is
  // ever erased, so no number is used twice.
  return indices.emplace(name, static_cast<uint32_t>(indices.size())).first->second;
}

template <class Entries>
auto Find(Entries& entries, PropertyId id) -> decltype(&entries[0].Value) {
  for (auto& entry : entries) {
    if (entry.Id == id) return &entry.Value;
  }
  return nullptr;
}

}  // namespace

uint64_t PropertyBlock::NextVersion() {
  static std::atomic<uint64_t> versions{0};
  // The counter returns its old value, hence the 1, which makes the first version 1. Relaxed order
  // is enough, because versions need only be unique.
  return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) {
  // Blocks are often set again as they were, which changes nothing that was drawn from them.
  if (this == &other || (vectors_ == other.vectors_ && textures_ == other.textures_)) return *this;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  version_ = NextVersion();
  return *this;
}

PropertyBlock::PropertyBlock(PropertyBlock&& other) noexcept
    : vectors_(std::move(other.vectors_)), textures_(std::move(other.textures_)) {
  // The new block got its version from the member's initialiser. The old one has given up its
  // values, so whatever was worked out from it must lapse too.
  other.version_ = NextVersion();
}

PropertyBlock& PropertyBlock::operator=(PropertyBlock&& other) noexcept {
  if (this == &other) return *this;
  vectors_ = std::move(other.vectors_);
  textures_ = std::move(other.textures_);
  version_ = NextVersion();
  other.version_ = NextVersion();
  return *this;
}

template <class T>
void PropertyBlock::Assign(std::vector<Entry<T>>& entries, PropertyId id, T value) {
  if (T* existing = Find(entries, id)) {
    // Returning here keeps the version, so setting the same value every frame doesn't make users
    // of the block start again.
    if (*existing == value) return;
    *existing = std::move(value);
  } else {
    entries.push_back({id, std::move(value)});
  }
  version_ = NextVersion();
}

PropertyId::PropertyId(std::string_view name) : index_(Intern(name)) {}

void PropertyBlock::SetColor(PropertyId id, const Color& value) { SetVector(id, {value.R, value.G, value.B, value.A}); }

void PropertyBlock::SetVector(PropertyId id, const Vec4& value) { Assign(vectors_, id, value); }

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
  Assign(textures_, id, std::move(texture));
}

Color PropertyBlock::GetColor(PropertyId id) const {
  const Vec4 value = GetVector(id);
  return {value.x, value.y, value.z, value.w};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
  const Vec4* value = FindVector(id);
  return value ? *value : Vec4(0);
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
  const auto* texture = Find(textures_, id);
  return texture ? *texture : nullptr;
}

const Vec4* PropertyBlock::FindVector(PropertyId id) const { return Find(vectors_, id); }

const Texture* PropertyBlock::FindTexture(PropertyId id) const {
  const auto* texture = Find(textures_, id);
  // An entry that holds a null texture reads the same as no entry, so Has() is false for it.
  return texture ? texture->get() : nullptr;
}

namespace {

constexpr std::string_view kInclude = "#include \"";
constexpr std::string_view kProperty = "property ";
constexpr std::string_view kTexture = "uniform sampler2D ";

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
  // "vec4(1, 1, 0, 0)" becomes "1  1  0  0)", and the closing parenthesis ends the reading.
  // Without this cut, the reading would fail at once on the type's name.
  if (const size_t open = text.find('('); open != std::string::npos) text.erase(0, open + 1);
  std::ranges::replace(text, ',', ' ');
  std::istringstream numbers(text);
  // Keeps "0.5" readable when the process's global locale writes decimals with a comma.
  numbers.imbue(std::locale::classic());
  Vec4 value(0);
  int count = 0;
  for (float number = 0; count < 4 && numbers >> number; ++count) value[count] = number;
  return count > 0 ? std::optional(value) : std::nullopt;
}

uint32_t Intern(const std::string& code) {
  static std::mutex mutex;
  static std::unordered_map<std::string, uint32_t> identities;
  const std::scoped_lock lock(mutex);
  return identities.emplace(code, static_cast<uint32_t>(identities.size())).first->second;
}

/// How a merged draw reads a property of that type from its part's row.
std::string_view RowSwizzle(std::string_view type) {
  if (type == "float") return ".x";
  if (type == "vec2") return ".xy";
  if (type == "vec3") return ".xyz";
  return "";
}

}  // namespace

Shader::Shader(std::string name, std::string_view source) : name_(std::move(name)) {
  Expand(source);
  // This must follow Expand, as the number stands for the finished text. Neither the shader's name
  // nor its default values are in that text, so shaders that differ only in those share an
  // identity.
  identity_ = Intern(code_);
  // Common.glsl defines the function; a shader that faces the camera also calls it.
  constexpr std::string_view kBillboard = "BillboardPosition(";
  const size_t defined = code_.find(kBillboard);
  faces_camera_ = defined != std::string::npos && code_.find(kBillboard, defined + 1) != std::string::npos;
}

std::shared_ptr<Shader> Shader::BuiltIn(std::string_view name) {
  return std::make_shared<Shader>(std::string(name), EngineFile(fmt::format("{}.glsl", name)));
}

bool Shader::Declares(std::string_view name) const {
  return defaults_.Has(name) || code_.find(fmt::format("sampler2D {};", name)) != std::string::npos;
}

void Shader::Expand(std::string_view source) {
  while (!source.empty()) {
    const std::string_view line = source.substr(0, source.find('\n'));
    // Takes the line and its newline off the front. The last line may have no newline, and the
    // minimum keeps the cut within the text.
    source.remove_prefix(std::min(line.size() + 1, source.size()));
    if (line.starts_with(kInclude)) {
      const std::string_view rest = line.substr(kInclude.size());
      Expand(EngineFile(rest.substr(0, rest.find('"'))));
    } else if (line.starts_with(kProperty)) {
      DeclareProperty(line);
    } else {
      // The texture's name is noted wherever the declaration stands in the line, and the line
      // itself is still copied to the code below.
      if (const size_t texture = line.find(kTexture); texture != std::string_view::npos) {
        const std::string_view rest = line.substr(texture + kTexture.size());
        textures_.emplace_back(rest.substr(0, rest.find(';')));
      }
      code_.append(line).push_back('\n');
    }
  }
}

void Shader::DeclareProperty(std::string_view line) {
  std::istringstream words{std::string(line.substr(kProperty.size()))};
  std::string type, name, equals, rest;
  // Words are split at spaces, so the equals sign needs one on both sides. "vec4 _Color = vec4(1,
  // 1, 1, 1);" leaves " vec4(1, 1, 1, 1)" for the default.
  words >> type >> name >> equals;
  std::getline(words, rest, ';');
  const std::optional<Vec4> value = ParseDefault(rest);
  // A second declaration of a name is refused here as well, which keeps the defaults and the list
  // of properties in step.
  if (equals != "=" || !value || defaults_.Has(name))
    throw core::ContentError(fmt::format("{}: malformed line \"{}\"", name_, line));
  if (type != "float" && !type.starts_with("vec"))
    throw core::ContentError(fmt::format("{}: a property can't be of type {}", name_, type));
  defaults_.SetVector(name, *value);
  // A merged draw's rows hold each part's matrix and flags before its properties.
  code_ += fmt::format("#if MERGED\n#define {} uPartRows[PART_BASE + {}]{}\n#else\nuniform {} {};\n#endif\n", name,
                       kPartHeaderRows + properties_.size(), RowSwizzle(type), type, name);
  // Added only after the code is written, because the count so far is this property's place. With
  // 5 header rows, the first property reads row PART_BASE + 5 and the second PART_BASE + 6, which
  // is the order of Properties().
  properties_.emplace_back(name);
}

}  // namespace tandemere::engine
