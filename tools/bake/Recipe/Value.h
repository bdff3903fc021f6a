#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "tools/bake/Geometry/Maths.h"

namespace tandemere::bake {

/// The files that one recipe reads. It remembers them, so the recipe is baked again when any of them changes.
/// Paths are relative to the content root.
class Library {
 public:
  explicit Library(std::string root) : root_(std::move(root)) {}

  bool Has(const std::string& path) const;
  core::Node Load(const std::string& path);

  std::vector<std::string> LoadedPaths() const;

 private:
  std::string root_;
  std::map<std::string, core::Node> loaded_;
};

class Library;

/// One value of a recipe, with what recipes add to JSON already worked out: "$name" reads a parameter, and
/// {"pick": [...]}, {"cycle": [...]} and {"between": [low, high]} vary from one copy of a part to the next.
/// Every reader fails with the file and the field. A value must not outlive its library.
class Value {
 public:
  using Names = std::initializer_list<std::string_view>;

  /// An absent value.
  Value() = default;

  /// The whole of a file.
  Value(Library& library, const std::string& path);

  /// Whether the field is there.
  explicit operator bool() const { return missing_key_.empty() && !node_.IsNull(); }
  bool IsText() const;
  bool IsNumber() const;
  bool IsList() const;
  bool IsObject() const;
  bool IsWholeFile() const { return whole_file_; }

  Value operator[](std::string_view key) const;
  std::vector<std::pair<std::string, Value>> Members() const;

  /// The items of a list of at least `least`; an absent value is an empty list.
  std::vector<Value> Items(size_t least = 0) const;

  /// The items of a list that is not empty, or else the value itself.
  std::vector<Value> OneOrMany() const;

  float Float() const;
  float Float(float fallback) const { return *this ? Float() : fallback; }
  float Positive() const;
  float Positive(float fallback) const { return *this ? Positive() : fallback; }
  int Int(int least, int most) const;
  int Int(int least, int most, int fallback) const { return *this ? Int(least, most) : fallback; }
  bool Bool(bool fallback) const;
  std::string Text() const;
  std::string Text(std::string_view fallback) const { return *this ? Text() : std::string(fallback); }

  /// A list of numbers, or one number for a list of one.
  std::vector<float> Floats() const;

  /// A list of two or three numbers, or one number that stands for all of them.
  Vec2 Pair() const;
  Vec2 Pair(Vec2 fallback) const { return *this ? Pair() : fallback; }
  Vec3 Triple() const;
  Vec3 Triple(Vec3 fallback) const { return *this ? Triple() : fallback; }

  std::vector<Vec2> Pairs(size_t least) const;

  /// Which of `names` the text is. An absent value is the first.
  int Choice(Names names) const;

  /// Fails on a field that is in neither list, so that a misspelling is never silently ignored.
  void AllowOnly(Names names, std::span<const std::string_view> more = {}) const;

  [[noreturn]] void Fail(std::string_view problem) const;

  /// The parameter in force here, or failure.
  Value Parameter(std::string_view name) const;

  /// What the text refers to: "name" in this file's "define", another file by its path from the content root, or
  /// "path#name" in that file's "define". `arguments` overrides its "params".
  Value Follow(const Value& arguments) const;
  Value Follow() const { return Follow(Value()); }

  /// What the object's "use" and "with" refer to, or the object itself when it has no "use".
  Value Expanded() const;

  /// This value as seen by one copy of a repeated part, which draws its own random numbers.
  Value ForCopy(int index) const;

  /// A seed of this field's own, different in each copy.
  uint32_t Seed() const;

  /// The palette's entry of that name; absent when it has none.
  Value PaletteEntry(std::string_view name) const;

 private:
  struct Scope;

  /// A file before its parameters are bound.
  static Value Open(Library& library, const std::string& path);

  Value Child(core::Node node, uint32_t place) const;
  Value Resolved() const;
  Value Varied() const;
  const core::Node& Present() const;
  Value WithParameters(const Value& arguments) const;

  core::Node node_;  ///< For a missing field, the object that lacks it.
  std::string missing_key_;
  std::shared_ptr<const Scope> scope_;
  uint32_t seed_ = 0;
  int copy_ = 0;
  bool whole_file_ = false;
  std::optional<float> drawn_;  ///< The outcome of a "between".
};

/// A colour, and how much the two colours chosen at run time multiply it.
struct Paint {
  Vec4 Color{1};        ///< sRGB and opacity.
  Vec2 Replacement{0};  ///< The weights of the skin colour and of the part's own colour.

  bool operator==(const Paint&) const = default;
  Paint operator*(float share) const { return {Color * share, Replacement * share}; }
  Paint operator+(const Paint& other) const { return {Color + other.Color, Replacement + other.Replacement}; }
};

/// Reads factors joined by '*': palette names, "#rrggbb[aa]", a brightness, an opacity such as "40%", "$parameter",
/// "skin" and "own".
Paint ReadPaint(const Value& value);

/// One paint, or the evenly spaced stops of a gradient. An absent value is white.
std::vector<Paint> ReadGradient(const Value& value);

}  // namespace tandemere::bake
