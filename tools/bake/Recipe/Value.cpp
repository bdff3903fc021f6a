/*
 * Reads recipe files as values that work out references and variation when a field is looked up. A
 * library parses each file once, and a value pairs one JSON node with a shared scope, a seed and a
 * copy number. Looking up a key or an item makes a child with a seed of its own, then follows a
 * parameter reference, draws a variation or binds default parameters. The typed readers check and
 * convert the result. Colours are parsed from text whose factors may lead on to parameters and to
 * the palette.
 */
#include "tools/bake/Recipe/Value.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/core/Files.h"

namespace tandemere::bake {

bool Library::Has(const std::string& path) const {
  return loaded_.contains(path) || core::FileExists(core::JoinPath(root_, path));
}

// Parses a file on the first request and keeps the node, so later requests see the same content
// even if the file changes meanwhile.
core::Node Library::Load(const std::string& path) {
  if (!loaded_.contains(path)) loaded_[path] = core::Node::Parse(core::ReadFile(core::JoinPath(root_, path)), path);
  return loaded_.at(path);
}

std::vector<std::string> Library::LoadedPaths() const {
  std::vector<std::string> paths;
  paths.reserve(loaded_.size());
  for (const auto& [path, node] : loaded_) paths.push_back(path);
  return paths;
}

namespace {

constexpr const char* kPalettePath = "palette.json";

// Folds in the letters one by one, so a field's seed comes from its name and not from its position
// in the object. The cast gives the same seed whether or not plain char is signed.
uint32_t HashOf(std::string_view text) {
  uint32_t hash = 0;
  for (const char letter : text) hash = MixSeed(hash, static_cast<uint8_t>(letter));
  return hash;
}

template <class Vector>
Vector ReadVector(const Value& value) {
  // One number fills every component: 2 read as a pair is (2, 2). A list must match the length
  // exactly, which also keeps the indexing below in range.
  if (value.IsNumber()) return Vector(value.Float());
  const std::vector<float> numbers = value.Floats();
  if (std::ssize(numbers) != Vector::length()) value.Fail(fmt::format("expected {} numbers", Vector::length()));
  Vector vector;
  for (int i = 0; i < Vector::length(); ++i) vector[i] = numbers[i];
  return vector;
}

}  // namespace

// Shared by a value and its children, and constant once attached. Binding parameters therefore
// makes a new scope and leaves other holders of the old one alone.
struct Value::Scope {
  Library* Files;
  core::Node File;
  std::map<std::string, Value, std::less<>> Parameters;
};

Value::Value(Library& library, const std::string& path) : Value(Open(library, path).WithParameters({})) {}

Value Value::Open(Library& library, const std::string& path) {
  Value file;
  file.node_ = library.Load(path);
  file.scope_ = std::make_shared<Scope>(&library, file.node_);
  file.whole_file_ = true;
  return file;
}

bool Value::IsText() const { return *this && node_.IsText(); }
bool Value::IsNumber() const { return *this && (drawn_ || node_.IsNumber()); }
bool Value::IsList() const { return *this && node_.IsArray(); }
bool Value::IsObject() const { return *this && !drawn_ && node_.IsObject(); }

const core::Node& Value::Present() const {
  if (!*this) Fail("a value is required");
  return node_;
}

void Value::Fail(std::string_view problem) const {
  node_.Fail(missing_key_.empty() ? std::string(problem) : fmt::format("\"{}\": {}", missing_key_, problem));
}

Value Value::Child(core::Node node, uint32_t place) const {
  Value child;
  child.node_ = std::move(node);
  child.scope_ = scope_;
  child.seed_ = MixSeed(seed_, place);
  child.copy_ = copy_;
  return child;
}

// Text such as "$tint*skin" is left alone here, because the colour reader resolves its factors one
// at a time. Only an object with a single member can be a variation; one with "params" has its
// defaults bound instead.
Value Value::Resolved() const {
  if (IsText() && Text().starts_with('$') && Text().find('*') == std::string::npos) return Parameter(Text().substr(1));
  if (!IsObject()) return *this;
  return node_.Size() == 1 && !node_.Has("params") ? Varied() : WithParameters({});
}

// The draws depend on the seed and the copy number alone, so they repeat from run to run. With
// three items, "cycle" gives copies 0 to 4 the items 0, 1, 2, 0, 1. Items(1) rejects an empty list
// before the remainder is taken.
Value Value::Varied() const {
  if (const Value choices = (*this)["pick"]) {
    const std::vector<Value> items = choices.Items(1);
    return items[MixSeed(seed_, 0) % items.size()];
  }
  if (const Value choices = (*this)["cycle"]) {
    const std::vector<Value> items = choices.Items(1);
    return items[copy_ % items.size()];
  }
  Value varied = *this;
  // A draw of 0.25 turns [2, 4] into 2.5. The node stays the object, so the number readers must
  // look at the drawn value first.
  if (const Value range = (*this)["between"]) varied.drawn_ = glm::mix(range.Pair().x, range.Pair().y, Random(seed_));
  return varied;
}

// Lays the defaults over the inherited parameters, then the arguments over the defaults. An
// argument is accepted only if "params" declares its name.
Value Value::WithParameters(const Value& arguments) const {
  const std::optional<core::Node> defaults = IsObject() ? node_.Find("params") : std::nullopt;
  if (!defaults && !arguments) return *this;
  auto scope = std::make_shared<Scope>(*scope_);
  if (defaults) {
    // The defaults are read in the old scope, so one may refer to an outer parameter but not to a
    // new sibling.
    for (auto& [name, value] : Child(*defaults, 0).Members()) scope->Parameters.insert_or_assign(name, value);
  }
  for (auto& [name, value] : arguments.Members()) {
    if (!defaults || !defaults->Has(name)) value.Fail(fmt::format("{} has no such parameter", node_.Where()));
    scope->Parameters.insert_or_assign(name, value);
  }
  Value bound = *this;
  bound.scope_ = std::move(scope);
  return bound;
}

Value Value::operator[](std::string_view key) const {
  // An absent value stays absent through further lookups and keeps the first missing key for the
  // error message.
  if (!*this) return *this;
  if (!IsObject()) Fail("expected an object");
  if (const std::optional<core::Node> member = node_.Find(key)) return Child(*member, HashOf(key)).Resolved();
  // The child holds the parent object's node, which lets a later failure point at the object that
  // lacks the field.
  Value missing = Child(node_, HashOf(key));
  missing.missing_key_ = key;
  return missing;
}

std::vector<std::pair<std::string, Value>> Value::Members() const {
  std::vector<std::pair<std::string, Value>> members;
  if (!*this) return members;
  for (const core::Node& member : node_.Members()) members.emplace_back(member.Key(), (*this)[member.Key()]);
  return members;
}

std::vector<Value> Value::Items(size_t least) const {
  std::vector<Value> items;
  if (!*this && least == 0) return items;
  // The seed comes from the item's position, so inserting an item changes the draws of those after
  // it.
  for (const core::Node& item : Present().Items()) items.push_back(Child(item, items.size()).Resolved());
  if (items.size() < least) Fail(fmt::format("expected a list of at least {}", least));
  return items;
}

std::vector<Value> Value::OneOrMany() const { return IsList() ? Items(1) : std::vector{*this}; }

float Value::Float() const {
  const float number = drawn_ ? *drawn_ : Present().AsFloat();
  if (!std::isfinite(number)) Fail("the number is out of range");
  return number;
}

float Value::Positive() const {
  if (Float() <= 0) Fail("must be above 0");
  return Float();
}

int Value::Int(int least, int most) const {
  // A drawn number is rounded to the nearest whole one. The range is checked at 64 bits, before
  // the cast could cut anything off.
  const int64_t number = drawn_ ? std::lround(*drawn_) : Present().AsInt();
  if (number < least || number > most) Fail(fmt::format("expected a whole number from {} to {}", least, most));
  return static_cast<int>(number);
}

bool Value::Bool(bool fallback) const { return *this ? node_.AsBool() : fallback; }

std::string Value::Text() const { return Present().AsText(); }

std::vector<float> Value::Floats() const {
  std::vector<float> numbers;
  for (const Value& item : OneOrMany()) numbers.push_back(item.Float());
  return numbers;
}

Vec2 Value::Pair() const { return ReadVector<Vec2>(*this); }
Vec3 Value::Triple() const { return ReadVector<Vec3>(*this); }

std::vector<Vec2> Value::Pairs(size_t least) const {
  std::vector<Vec2> pairs;
  for (const Value& item : Items(least)) pairs.push_back(item.Pair());
  return pairs;
}

int Value::Choice(Names names) const {
  if (!*this) return 0;
  const auto found = std::ranges::find(names, Text());
  if (found == names.end()) Fail(fmt::format("expected one of: {}", fmt::join(names, ", ")));
  return static_cast<int>(found - names.begin());
}

void Value::AllowOnly(Names names, std::span<const std::string_view> more) const {
  if (!*this) return;
  for (const core::Node& member : node_.Members()) {
    const std::string& key = member.Key();
    if (std::ranges::count(names, key) + std::ranges::count(more, key) == 0) member.Fail("no such field here");
  }
}

Value Value::Parameter(std::string_view name) const {
  const auto found = scope_->Parameters.find(name);
  if (found == scope_->Parameters.end()) Fail(fmt::format("there is no parameter \"{}\"", name));
  return found->second;
}

// "leaf" is looked up in this file, "parts/leaf.json" is a whole file and "parts/leaf.json#stem" a
// definition in it. A local definition also sees the parameters in force here; another file starts
// with only its own.
Value Value::Follow(const Value& arguments) const {
  const std::string text = Text();
  const size_t mark = text.find('#');
  const bool local = mark == std::string::npos && !text.ends_with(".json");
  Value owner = *this;
  if (!local) {
    const std::string path = text.substr(0, mark);
    if (!scope_->Files->Has(path)) Fail(fmt::format("there is no file \"{}\"", path));
    owner = Open(*scope_->Files, path);
    // A freshly opened file has seed 0 and copy 0. Handing over the caller's makes what it refers
    // to vary from copy to copy as well.
    owner.seed_ = seed_;
    owner.copy_ = copy_;
    if (mark == std::string::npos) return owner.WithParameters(arguments);
    // The file gets only its defaults here, since the arguments belong to the definition's own
    // "params".
    owner = owner.WithParameters({});
  }
  const std::string name = local ? text : text.substr(mark + 1);
  const std::optional<core::Node> definitions = owner.scope_->File.Find("define");
  if (!definitions || !definitions->Has(name)) Fail(fmt::format("nothing is defined as \"{}\"", name));
  return owner.Child((*definitions)[name], 0).WithParameters(arguments);
}

Value Value::Expanded() const {
  if (!(*this)["use"]) return *this;
  AllowOnly({"use", "with"});
  return (*this)["use"].Follow((*this)["with"]);
}

// Affects lookups made from the result. Parameters already bound keep their draws, so a "between"
// passed as a parameter gives the same number in every copy.
Value Value::ForCopy(int index) const {
  Value copy = *this;
  copy.seed_ = MixSeed(seed_, index);
  copy.copy_ = index;
  return copy;
}

uint32_t Value::Seed() const { return seed_; }

// The palette is opened with seed 0 and no parameters, so an entry that varies comes out the same
// for every user.
Value Value::PaletteEntry(std::string_view name) const {
  if (!scope_->Files->Has(kPalettePath)) return {};
  return Open(*scope_->Files, kPalettePath)[name];
}

namespace {

constexpr int kDeepestReference = 16;

Vec4 ReadHex(const Value& value, std::string_view text) {
  const std::string_view digits = text.substr(1);
  uint32_t bits = 0;
  const auto result = std::from_chars(digits.begin(), digits.end(), bits, 16);
  if ((digits.size() != 6 && digits.size() != 8) || result.ptr != digits.end()) {
    value.Fail(fmt::format("\"{}\" is not #rrggbb or #rrggbbaa", text));
  }
  // Six digits get an opaque alpha: ff8000 becomes ff8000ff, which reads as about (1, 0.5, 0, 1).
  if (digits.size() == 6) bits = bits << 8 | 0xff;
  return Vec4(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f;
}

Paint ReadProduct(const Value& value, int depth);

Paint ReadFactor(const Value& value, std::string_view text, int depth) {
  // These two words are tested before the palette, so entries with the same names cannot be
  // reached.
  if (text == "skin") return {.Replacement = {1, 0}};
  if (text == "own") return {.Replacement = {0, 1}};
  if (text.starts_with('#')) return {.Color = ReadHex(value, text)};
  if (text.starts_with('$')) return ReadProduct(value.Parameter(text.substr(1)), depth + 1);

  float number = 0;
  if (const auto result = std::from_chars(text.begin(), text.end(), number); result.ec == std::errc()) {
    // Text left over after a number, other than "%", makes the whole factor a palette name, so a
    // name may begin with a digit.
    const std::string_view unit(result.ptr, text.end());
    if (unit.empty()) return {.Color = {number, number, number, 1}};
    if (unit == "%") return {.Color = {1, 1, 1, number / 100}};
  }
  const Value entry = value.PaletteEntry(text);
  if (!entry) value.Fail(fmt::format("the palette has no colour \"{}\"", text));
  return ReadProduct(entry, depth + 1);
}

Paint ReadProduct(const Value& value, int depth) {
  // Depth grows with each parameter or palette reference, not with each factor, so a long product
  // is fine while a circle of references ends in an error.
  if (depth > kDeepestReference) value.Fail("the colour refers to itself");
  const std::string text = value.Text();
  Paint product;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('*', start), text.size());
    const Paint factor = ReadFactor(value, std::string_view(text).substr(start, end - start), depth);
    // Colours multiply but weights take the larger, so "skin*0.5*40%" gives colour (0.5, 0.5, 0.5,
    // 0.4) and still the full skin weight.
    product = {product.Color * factor.Color, glm::max(product.Replacement, factor.Replacement)};
    start = end + 1;
  }
  return product;
}

}  // namespace

Paint ReadPaint(const Value& value) { return ReadProduct(value, 0); }

std::vector<Paint> ReadGradient(const Value& value) {
  if (!value) return {Paint()};
  std::vector<Paint> stops;
  for (const Value& stop : value.OneOrMany()) stops.push_back(ReadPaint(stop));
  return stops;
}

}  // namespace tandemere::bake
